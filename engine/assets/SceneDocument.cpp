/*
 * Turns the text of a scene file into a live scene, and a live scene back into a file. Loading has
 * two stages: Parse or ParseText checks the text and yields a ParsedScene, then Build creates the
 * scene, applies tags, settings and embedded assets, and lets a SceneReader make the objects.
 * Saving goes from ToJson through ReadableJson to ReplaceFile. Both directions share the
 * document's ids, which the reader fills and the writer uses and renews. The report of the load
 * decides later whether SaveAs may write over the loaded file.
 */
#include "engine/assets/SceneDocument.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Engine {

namespace {

// Text size from which Build frees the parsed value on a thread. A file of exactly 262144 bytes
// already counts, as the test there is >=.
constexpr size_t kReleaseAsideBytes = 256 * 1024;

// The scene's "settings" entry; a setting it gives takes effect on the world at once.
void ReadSettings(const Json& json, Scene& scene, World& world, ReadContext& context) {
    SerialContext::FieldScope at(context, "settings");
    if (!json.is_object()) {
        context.Error("expected an object of settings, found " + json.dump());
        return;
    }
    // Starts with no time step, so a setting that is absent or refused stays unset in the scene
    // rather than becoming 0.
    SceneSettings settings;
    for (const auto& item : json.items()) {
        if (item.key() != "fixedDeltaTime") {
            context.Warning("unknown setting '" + item.key() + "' is skipped");
            continue;
        }
        SerialContext::FieldScope field(context, item.key());
        const Json& value = item.value();
        // is_number comes first so that get<double> runs on numbers only. The upper bound keeps
        // the narrowing to float in range: 1e300 is a valid double but has no float value, so it
        // is refused.
        if (!value.is_number() || !(value.get<double>() > 0.0) ||
            value.get<double>() > static_cast<double>(std::numeric_limits<float>::max())) {
            context.Error("the fixed time step must be a number of seconds above 0, not " + value.dump());
            continue;
        }
        settings.fixedDeltaTime = value.get<float>();
    }
    scene.SetSettings(settings);
    // Without a step from the file the world's clock keeps the one it had.
    if (settings.fixedDeltaTime) world.GetClock().fixedDeltaTime = *settings.fixedDeltaTime;
}

std::filesystem::path TemporaryOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".saving";
    return temporary;
}

// What an earlier save that was killed left beside the file.
void RemoveStaleTemporary(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(TemporaryOf(file), ignored);
}

// Writes text to file whole or not at all: into "<file>.saving" beside it, flushed to the disk,
// then renamed over the file. A temporary left by an earlier save that was killed is
// replaced; on any failure the temporary is removed and the file stays as it was.
bool ReplaceFile(const std::filesystem::path& file, const std::string& text, std::string& problem) {
    const std::filesystem::path temporary = TemporaryOf(file);
    std::error_code ignored;
    // A failure here is ignored because the open below then fails too and reports it.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::remove(temporary, ignored);
    // Reads errno before it removes the temporary, which could change it. Each caller must
    // therefore arrive with the errno of the failed call still in place.
    auto fail = [&](const std::string& what) {
        problem = what + " (" + std::strerror(errno) + ")";
        std::error_code error;
        std::filesystem::remove(temporary, error);
        return false;
    };
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("the file cannot be written");
    const char* data = text.data();
    size_t left = text.size();
    // write may take less than it was given, so the loop moves on by what was taken: of 10000
    // bytes, a first write of 4096 leaves 5904. A call interrupted by a signal is simply repeated.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as a failure as well, otherwise a write that makes no progress would loop
        // forever.
        if (written <= 0) {
            // close can overwrite errno, and the message should name the failed write.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("the file cannot be written");
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Must come before the rename: otherwise a crash could leave the file's name pointing at
    // contents that never reached the disk.
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("the file cannot be flushed to the disk");
    }
    // close can report a write error that was held back until now, so its result counts too.
    if (::close(fd) != 0) return fail("the file cannot be written");
    // The temporary lies in the same folder, hence normally on the same file system, where rename
    // swaps the file in one step.
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("the file cannot be replaced");
    // The rename itself reaches the disk with the folder.
    int folder = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed is no failure of the save, since the file has
    // already been replaced by now.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void WriteToLog(const LoadReport& report) {
    for (const Diagnostic& d : report.Diagnostics()) {
        Log::Write(d.severity == Severity::Error ? LogType::Error : LogType::Warning, d.Text());
    }
}

}  // namespace

// loadedPath is copied from the member path, not from p, which has been moved from by then. This
// relies on path being declared before loadedPath in the class.
SceneDocument::SceneDocument(Scene& s, AssetStore& st, std::string p)
    : scene(&s), store(&st), path(std::move(p)), loadedPath(path) {}

SceneDocument::~SceneDocument() {
    // Destroying a std::thread that is still joinable ends the program, so the join is required.
    if (release.joinable()) release.join();
}

std::string SceneDocument::SceneNameOf(std::string_view path) {
    std::string text(path);
    size_t slash = text.find_last_of("/\\");
    std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
    // The longer suffix must be tried first: with ".json" in front, "Menu.scene.json" would give
    // "Menu.scene". The size test is strict, so a file called just ".json" keeps its name instead
    // of getting an empty one.
    for (std::string_view suffix : {std::string_view(".scene.json"), std::string_view(".json")}) {
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return file.substr(0, file.size() - suffix.size());
        }
    }
    return file;
}

ParsedScene SceneDocument::Parse(const AssetStore& store, std::string_view path) {
    return ParseText(path, store.ReadText(path));
}

// The path only names the scene and the messages; no file is opened. The text's size is noted here
// because the text itself is not kept, and Build needs it to choose how to free the document.
ParsedScene SceneDocument::ParseText(std::string_view path, const std::string& bytes) {
    ParsedScene parsed;
    parsed.path = AssetStore::Normalize(path);
    parsed.textBytes = bytes.size();
    parsed.name = SceneNameOf(parsed.path);
    try {
        parsed.document = ParseJson(bytes);
    } catch (const JsonParseError& error) {
        throw AssetError(parsed.path + ": the file is not JSON (" + error.what() + ")");
    }
    if (!parsed.document.is_object()) throw AssetError(parsed.path + ": a scene file holds a JSON object");
    auto format = parsed.document.find("format");
    if (format == parsed.document.end() || !format->is_string() || format->get<std::string>() != "scene") {
        throw AssetError(parsed.path + ": the file is not a scene (its \"format\" is not \"scene\")");
    }
    return parsed;
}

std::unique_ptr<SceneDocument> SceneDocument::Build(World& world, AssetStore& store, ParsedScene parsed,
                                                    int buildIndex) {
    Scene& scene = world.CreateScene(parsed.name, buildIndex);
    scene.SetPath(parsed.path);
    world.SetActiveScene(scene);
    std::unique_ptr<SceneDocument> document(new SceneDocument(scene, store, parsed.path));
    ReadContext context(parsed.path, document->report);
    context.SetWorld(&world);
    context.SetStore(&store);
    // Refers into parsed, whose document may be moved to the release thread below; nothing may
    // read through json after that.
    const Json& json = parsed.document;
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key != "format" && key != "version" && key != "tags" && key != "settings" && key != "objects" &&
            key != "assets") {
            context.Warning("unknown entry '" + key + "' is skipped");
        }
    }
    if (auto tags = json.find("tags"); tags != json.end()) {
        SerialContext::FieldScope at(context, "tags");
        std::vector<std::string> list;
        FieldCodec<std::vector<std::string>>::Read(list, *tags, context);
        for (const std::string& tag : list) scene.DefineTag(tag);
    }
    if (auto settings = json.find("settings"); settings != json.end()) ReadSettings(*settings, scene, world, context);
    if (auto assets = json.find("assets"); assets != json.end()) SceneReader::ReadEmbeddedAssets(*assets, context);
    {
        // Declared before the reader and so destroyed after it. The inner braces end both before
        // the report goes to the log.
        World::DeferredCreation defer(world);
        SceneReader reader(world, context, &document->ids);
        if (auto objects = json.find("objects"); objects != json.end()) reader.ReadObjects(*objects, &scene, nullptr);
        // Every field is read: a large document is freed on a thread of the scene document's
        // own while the creation and enable steps run here and after the load returns.
        if (parsed.textBytes >= kReleaseAsideBytes) {
            try {
                // The lambda owns the value, so the thread does not depend on parsed, which goes
                // when Build returns.
                document->release = std::thread([value = std::move(parsed.document)]() mutable { ReleaseJson(value); });
            } catch (const std::system_error&) {
                // no thread to be had: the value went with the lambda, freed by its destructor
            }
        }
    }
    WriteToLog(document->report);
    // A joinable thread means that the value was handed over. Otherwise it is freed here; if
    // starting the thread failed, only the moved-from remainder is left.
    if (!document->release.joinable()) ReleaseJson(parsed.document);
    return document;
}

std::unique_ptr<SceneDocument> SceneDocument::Load(World& world, AssetStore& store, std::string_view path,
                                                   int buildIndex) {
    return Build(world, store, Parse(store, path), buildIndex);
}

// The report of such a document is empty, so the check in SaveAs does not stop a save to its own
// path.
std::unique_ptr<SceneDocument> SceneDocument::Adopt(Scene& scene, AssetStore& store, std::string_view path) {
    return std::unique_ptr<SceneDocument>(new SceneDocument(scene, store, AssetStore::Normalize(path)));
}

Json SceneDocument::ToJson(LoadReport& writeReport) {
    WriteContext context(path, writeReport);
    Json out = Json::object();
    out["format"] = "scene";
    out["version"] = 1;
    Json tags = Json::array();
    for (const std::string& tag : scene->Tags()) tags.push_back(tag);
    out["tags"] = std::move(tags);
    // Left out when unset, so that loading the file again leaves the world's time step alone.
    if (const SceneSettings& settings = scene->Settings(); settings.fixedDeltaTime) {
        out["settings"] = Json{{"fixedDeltaTime", Codec::FloatValue(*settings.fixedDeltaTime)}};
    }
    std::vector<const SceneObject*> roots;
    for (SceneObject* root : scene->RootObjects()) roots.push_back(root);
    SceneWriter writer(context, &ids);
    out["objects"] = writer.WriteObjects(roots);
    // Must follow WriteObjects: the context starts with only a path and a report, so what there is
    // to embed comes from writing the objects.
    Json assets = context.WriteEmbeddedAssets();
    if (!assets.empty()) out["assets"] = std::move(assets);
    // Keeps the ids just given, so that the next save uses them again. This happens even when
    // writeReport holds errors.
    ids = writer.Ids();
    return out;
}

void SceneDocument::SetFileId(const Object& object, int fileId) { ids.Set(object.GetInstanceID(), fileId); }

void SceneDocument::Save() { SaveAs(path); }

void SceneDocument::SaveAs(std::string_view targetPath) {
    std::string target = AssetStore::Normalize(targetPath);
    // The target is normalised before the comparison, so another spelling of the loaded path is
    // caught too. After a load of a.scene.json with errors, SaveAs to b.scene.json passes; Save
    // then passes as well, because path has become b.scene.json while loadedPath has not changed.
    if (report.HasErrors() && target == loadedPath) {
        throw AssetError(target + ": the scene loaded with errors and is not saved over its file (" +
                         std::to_string(report.ErrorCount()) + " errors)");
    }
    Write(target);
}

// The steps that can refuse the save come before ReplaceFile, so a scene that cannot be written
// leaves the old file untouched. A stale temporary is cleared first and therefore goes even when
// the save is refused.
void SceneDocument::Write(const std::string& targetPath) {
    std::filesystem::path file = store->ResolvePath(targetPath);
    RemoveStaleTemporary(file);
    LoadReport writeReport;
    Json json = ToJson(writeReport);
    WriteToLog(writeReport);
    if (writeReport.HasErrors()) {
        throw AssetError(targetPath + ": the scene is not saved, writing it found errors:\n" + writeReport.Text());
    }
    std::string text;
    try {
        text = ReadableJson(json);
    } catch (const std::exception& error) {
        throw AssetError(targetPath + ": the scene is not saved, its text cannot be written (" + error.what() + ")");
    }
    std::string problem;
    if (!ReplaceFile(file, text, problem)) throw AssetError(targetPath + ": " + problem);
    // Reached only after the file was replaced; a failed save leaves the document and the scene on
    // their former path.
    path = targetPath;
    scene->SetPath(targetPath);
}

}  // namespace Engine
