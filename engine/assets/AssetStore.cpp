/*
 * Turns a path relative to the asset root into one shared asset object. A load normalizes the
 * path, looks for its key in the cache, and on a miss reads the bytes, makes the object, fills it
 * and collects its problems in the path's report, which then goes to the log. JSON assets are
 * cached under the plain path, whole-file assets under the path plus the type name. A check that
 * throws AssetError before the asset is inserted leaves no cache entry, so a later load tries the
 * file again.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>

namespace Engine {

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "data/Earth.asset.json" gives "Earth".
std::string StemOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The first dot ends the stem, so "data/a.b.asset.json" gives "a"; a name that begins with a
    // dot is kept whole rather than becoming empty.
    size_t dot = file.find('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

void WriteToLog(const LoadReport& report) {
    for (const Diagnostic& d : report.Diagnostics()) {
        Log::Write(d.severity == Severity::Error ? LogType::Error : LogType::Warning, d.Text());
    }
}

}  // namespace

AssetStore::AssetStore(std::filesystem::path r) : root(std::filesystem::absolute(std::move(r))) {
    std::error_code error;
    canonicalRoot = std::filesystem::weakly_canonical(root, error);
    if (error) canonicalRoot = root.lexically_normal();
}

AssetStore::~AssetStore() = default;

AssetStore* AssetStore::Of(World& world) { return world.FindSystem<AssetStore>(); }

AssetStore* AssetStore::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

std::string AssetStore::Normalize(std::string_view path) {
    std::string text(path);
    if (text.empty()) throw AssetError("an empty asset path");
    for (char& c : text) {
        // Converted before the checks below, so "\x" is refused as absolute and "..\x" is seen as
        // climbing out.
        if (c == '\\') c = '/';
    }
    bool drive = text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
    if (text.front() == '/' || drive) {
        throw AssetError("'" + std::string(path) + "': absolute asset paths are refused; give a path relative to the "
                         "asset root");
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits at slashes and keeps a stack of parts: "a/./b//../c" pushes a and b, skips "." and
    // the empty part, pops b at ".." and ends as "a/c". In "a/../../x" the second ".." finds the
    // stack empty and throws.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                throw AssetError("'" + std::string(path) + "': the path leaves the asset root");
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) throw AssetError("'" + std::string(path) + "' names no file");
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::filesystem::path AssetStore::ResolvePath(std::string_view path) const {
    std::string normal = Normalize(path);
    std::filesystem::path file = root / std::filesystem::path(normal);
    // Normalize judges the text alone; a link inside the root can still point elsewhere, which
    // only the file system shows.
    if (LeadsOutOf(canonicalRoot, file)) throw AssetError("'" + normal + "': the file lies outside the asset root");
    return file;
}

bool AssetStore::LeadsOutOf(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code fileError;
    std::error_code folderError;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, fileError);
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, folderError);
    if (fileError || folderError) return false;
    // With base "/data", "/data/a/b" becomes "a/b" and is inside, while "/other/x" becomes
    // "../other/x" and is outside. An empty result means no relative path exists; testing that
    // first keeps begin() from being dereferenced on an empty path.
    const std::filesystem::path inside = real.lexically_relative(base);
    return inside.empty() || *inside.begin() == "..";
}

std::string AssetStore::ReadText(std::string_view path) const {
    std::filesystem::path file = ResolvePath(path);
    std::string normal = Normalize(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) throw AssetError(normal + ": the file does not exist");
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) throw AssetError(normal + ": the file cannot be read");
    // Read whole at the size the file has, and on to its end should it have grown.
    std::string bytes;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    // A size that cannot be had starts the buffer empty and leaves the loop below to read
    // everything; a file that shrank is cut to what was read.
    bytes.resize(error ? 0 : static_cast<size_t>(size));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    bytes.resize(got);
    char buffer[4096];
    for (size_t more = 0; !std::ferror(in) && (more = std::fread(buffer, 1, sizeof(buffer), in)) > 0;) {
        bytes.append(buffer, more);
    }
    // Taken before fclose, after which the stream may not be used; closing before the throw keeps
    // the handle from leaking.
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) throw AssetError(normal + ": the file cannot be read");
    return bytes;
}

bool AssetStore::Exists(std::string_view path) const {
    try {
        std::error_code error;
        return std::filesystem::is_regular_file(ResolvePath(path), error);
    } catch (const AssetError&) {
        return false;
    }
}

std::shared_ptr<Asset> AssetStore::Lookup(const std::string& key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

void AssetStore::Insert(const std::string& key, std::shared_ptr<Asset> asset) { cache[key] = std::move(asset); }

std::shared_ptr<Asset> AssetStore::LoadWhole(std::string_view path, const std::type_info& type, Factory factory) {
    std::string normal = Normalize(path);
    // The type is part of the key because one file can be read as several whole-file types, each
    // with its own object. They share one report, which the latest load replaces.
    std::string key = normal + "|" + type.name();
    if (auto cached = Lookup(key)) return cached;
    std::string bytes = ReadText(normal);
    std::shared_ptr<Asset> asset = factory();
    asset->path = normal;
    asset->name = StemOf(normal);
    // std::map keeps references to its elements valid while other keys are added, so report
    // survives nested loads that add reports of their own.
    LoadReport& report = reports[normal];
    report = LoadReport();
    ReadContext context(normal, report);
    context.SetStore(this);
    context.SetWorld(World::HasCurrent() ? &World::Current() : nullptr);
    asset->ReadFile(bytes, context);
    WriteToLog(report);
    Insert(key, asset);
    return asset;
}

// The requested type is not compared here: Load<T> casts the result afterwards, so a file of
// another type is loaded and cached before that cast fails.
std::shared_ptr<Asset> AssetStore::LoadJsonAsset(std::string_view path, const std::type_info&) {
    std::string normal = Normalize(path);
    if (auto cached = Lookup(normal)) return cached;
    std::string bytes = ReadText(normal);
    Json document;
    try {
        document = ParseJson(bytes);
    } catch (const JsonParseError& error) {
        throw AssetError(normal + ": the file is not JSON (" + error.what() + ")");
    }
    if (!document.is_object()) throw AssetError(normal + ": an asset file holds a JSON object");
    auto format = document.find("format");
    if (format != document.end() && (!format->is_string() || format->get<std::string>() != "asset")) {
        throw AssetError(normal + ": the file is not an asset file (format " + format->dump() + ")");
    }
    auto typeName = document.find("type");
    if (typeName == document.end() || !typeName->is_string()) {
        throw AssetError(normal + ": an asset file names its \"type\"");
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName->get<std::string>());
    if (type == nullptr || type->Category() != TypeCategory::Asset) {
        throw AssetError(normal + ": unknown asset type '" + typeName->get<std::string>() + "'");
    }
    std::shared_ptr<Asset> asset = type->CreateAsset();
    if (!asset) throw AssetError(normal + ": the asset type '" + type->Name() + "' cannot be made");
    asset->path = normal;
    auto nameIt = document.find("name");
    asset->name = nameIt != document.end() && nameIt->is_string() ? nameIt->get<std::string>() : StemOf(normal);
    LoadReport& report = reports[normal];
    report = LoadReport();
    ReadContext context(normal, report);
    context.SetStore(this);
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        if (key != "format" && key != "version" && key != "type" && key != "name" && key != "fields") {
            context.Warning("unknown entry '" + key + "' is skipped");
        }
    }
    // Cached before its fields are read, so assets that refer to one another load once.
    Insert(normal, asset);
    // A file without fields is valid and leaves the asset as CreateAsset made it. In a cycle, an
    // asset loaded from here gets a pointer to this one while its fields are still partly read.
    auto fields = document.find("fields");
    if (fields != document.end()) {
        context.PushField("fields");
        if (!fields->is_object()) {
            context.Error("expected an object of fields, found " + Codec::Describe(*fields));
        } else {
            context.PopField();
            asset->ReadJson(*fields, context);
        }
    }
    WriteToLog(report);
    return asset;
}

std::shared_ptr<Asset> AssetStore::LoadAny(std::string_view path) {
    std::string normal = Normalize(path);
    if (EndsWith(normal, ".template.json")) return Load<Template>(normal).Shared();
    if (EndsWith(normal, ".asset.json")) return LoadJsonAsset(normal, typeid(Asset));
    return Load<TextAsset>(normal).Shared();
}

const LoadReport* AssetStore::ReportOf(std::string_view path) const {
    // The pointer returned leads into the map: it holds until Clear, and a new load of the same
    // path changes what it shows. A path that Normalize refuses throws here too.
    auto it = reports.find(Normalize(path));
    return it == reports.end() ? nullptr : &it->second;
}

std::vector<std::shared_ptr<Asset>> AssetStore::LoadedAssets() const {
    std::vector<std::shared_ptr<Asset>> out;
    for (const auto& entry : cache) {
        if (!entry.second->Path().empty()) out.push_back(entry.second);
    }
    return out;
}

void AssetStore::Clear() {
    cache.clear();
    reports.clear();
}

}  // namespace Engine
