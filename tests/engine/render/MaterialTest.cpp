/*
 * Exercises shader property ids and globals, materials built on shader defaults, and the loading
 * of materials, shaders, meshes and textures by name. The file cases share a fixture that points
 * the static asset root at a fresh folder; a case writes small JSON and shader files there, asks
 * for a resource, then checks both the returned pointer and the captured log. Globals, the asset
 * root and loaded resources are static state that outlives a case, so the cases that change them
 * clear them around their work. Malformed material files come from a table whose rows pair file
 * contents with a piece of the expected error.
 */
#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

// Needs no shader file, so material behaviour can be tested without an asset root. Vector4(1.0f)
// fills all four components, which is why a material on this shader reports _Color as white before
// anything is set on it.
std::shared_ptr<Shader> TestShader() {
    auto shader = std::make_shared<Shader>("Test", "", "");
    shader->Defaults().SetVector(Shader::PropertyToID("_Color"), Vector4(1.0f));
    shader->Defaults().SetFloat(Shader::PropertyToID("_Ambient"), 0.05f);
    return shader;
}

TEST(ShaderProperty, IdsAreStablePerName) {
    const int a = Shader::PropertyToID("_AstroSimulationTime");
    EXPECT_EQ(Shader::PropertyToID("_AstroSimulationTime"), a);
    EXPECT_NE(Shader::PropertyToID("_AstroMainLightPosition"), a);
    EXPECT_EQ(Shader::PropertyName(a), "_AstroSimulationTime");
    // A number that belongs to no property gives an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(-5), "");
}

TEST(ShaderProperty, GlobalsHoldUntilChangedOrCleared) {
    // Globals left by another case in the same process would break the zero expected next and the
    // counts of one further down.
    Shader::ClearGlobals();
    const int time = Shader::PropertyToID("_AstroSimulationTime");
    EXPECT_EQ(Shader::GetGlobalFloat(time), 0.0f);
    // The float is set by id and read by name, the vector the other way round, so both forms must
    // reach the same slot. 8000.5 is exact in binary, which allows a comparison without tolerance.
    Shader::SetGlobalFloat(time, 8000.5f);
    Shader::SetGlobalVector("_AstroMainLightPosition", {1.0f, 2.0f, 3.0f, 0.0f});
    EXPECT_EQ(Shader::GetGlobalFloat("_AstroSimulationTime"), 8000.5f);
    EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_AstroMainLightPosition")), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    ShaderProperties copy;
    Shader::CopyGlobals(copy);
    // One entry of each kind: the copy holds what was set since the clear and nothing else.
    EXPECT_EQ(copy.Floats().size(), 1u);
    EXPECT_EQ(copy.Vectors().size(), 1u);
    Shader::ClearGlobals();
    EXPECT_EQ(Shader::GetGlobalFloat(time), 0.0f);
}

TEST(MaterialValues, StartFromShaderDefaultsAndCopiesAreIndependent) {
    Material m(TestShader(), "Body");
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_Ambient"), 0.05f);
    EXPECT_TRUE(m.HasProperty("_Ambient"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // A missing float reads as 0, the same as one stored as 0; HasProperty is what tells them
    // apart.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

    m.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    auto texture = std::make_shared<Texture2D>(2, 2, "t");
    m.SetTexture("_MainTex", texture);
    // Taken after the red colour and the texture are set, so the copy starts with both. Turning
    // the copy green must then leave m red.
    Material copy(m);
    copy.SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.GetColor("_Color"), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(copy.GetColor("_Color"), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The texture is shared rather than duplicated: both materials hold the same pointer. The id
    // is not copied, so the two materials can still be told apart.
    EXPECT_EQ(copy.GetTexture("_MainTex"), texture);
    EXPECT_NE(copy.Id(), m.Id());
    EXPECT_EQ(copy.GetShader(), m.GetShader());
    // Colours and vectors share their slot.
    m.SetVector("_Color", {0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(m.GetColor("_Color"), Color(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST(MaterialValues, QueueComesFromTheShaderUnlessSet) {
    RenderState transparent;
    transparent.queue = 3000;
    Material m(std::make_shared<Shader>("T", "", "", transparent));
    EXPECT_EQ(m.RenderQueue(), 3000);
    // From here on the material's own value wins over the shader's 3000.
    m.SetRenderQueue(2500);
    EXPECT_EQ(m.RenderQueue(), 2500);
    // With no shader there is no state to take a queue from, and 2000 is the fallback.
    EXPECT_EQ(Material(nullptr).RenderQueue(), 2000);
}

// Gives each case an empty asset tree of its own, and resets the root and the loaded resources
// afterwards. Cases that need other assets can move the root themselves, since TearDown resets it
// in any case.
class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: CTest runs the cases of this table in parallel.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised names hold slashes, as in Table/BadResourceFiles, and each would open
        // another folder level. Replacing them keeps the whole name one path component:
        // Table_BadResourceFiles.
        for (char& ch : folder) {
            if (ch == '/') ch = '_';
        }
        root = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" / "render-resources" /
               (folder + "." + std::to_string(::getpid()));
        // A process id can come round again, so a folder from an interrupted run may still be
        // here. Its files could satisfy a case that expects them to be missing.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "resources");
        std::filesystem::create_directories(root / "shaders");
        // Results are kept by name, failures included, so a resource loaded under another root
        // would otherwise answer for a file of the same name here.
        Resources::UnloadAll();
        Resources::SetAssetRoot(root.string());
    }
    void TearDown() override {
        Resources::SetAssetRoot({});
        Resources::UnloadAll();
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail a case that has already given its result.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // The parent folder must exist, because an ofstream creates files but not directories; SetUp
    // makes resources and shaders. The stream is a temporary, so the text is flushed and the file
    // closed before the next statement reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

TEST_F(ResourceFiles, TheShippedLineMaterialLoadsOnceAndIsShared) {
    // Only the setting moves to the shipped assets; the root member still names the temporary
    // folder, so TearDown deletes that one.
    Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
    LogCapture log;
    auto first = Resources::LoadMaterial("VLine");
    // The first log entry is printed on failure because it tells why the load failed. The check
    // for an empty log comes first, as front() needs an entry.
    ASSERT_NE(first, nullptr) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(Resources::LoadMaterial("VLine"), first);
    // Two requests but one load: the second was answered with the material already in memory.
    EXPECT_EQ(Resources::MaterialLoadCount("VLine"), 1);
    ASSERT_NE(first->GetShader(), nullptr);
    EXPECT_EQ(first->GetShader()->Name(), "VLine");
    EXPECT_EQ(first->GetShader()->State().blend, BlendMode::Alpha);
    EXPECT_EQ(first->GetShader()->State().cull, CullMode::Off);
    EXPECT_FALSE(first->GetShader()->State().zWrite);
    EXPECT_EQ(first->RenderQueue(), 3000);
    for (const char* name : {"Lit", "Unlit"}) {
        auto shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_FALSE(shader->VertexSource().empty());
        EXPECT_EQ(shader->State().queue, 2000);
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// A null material or shader means that the file is not written, which is how the rows for missing
// files work.
struct BadFile {
    const char* name;
    const char* material;  // resources/Bad.asset.json (the fields of an Engine.Material asset)
    const char* shader;    // shaders/S.shader.json, or none
    const char* fragment;  // in the message
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from ResourceFiles.
class BadResourceFiles : public ResourceFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadResourceFiles, GiveOneErrorNamingTheFileAndLoadNothing) {
    const BadFile& c = GetParam();
    if (c.material != nullptr) {
        // A text that starts with RAW is written as it stands after those three letters, for files
        // whose outer form is itself wrong. Other texts become the fields of a well-formed asset:
        // "{}" gives an Engine.Material with empty fields, so the missing shader is the only
        // error.
        const std::string text = c.material;
        Write("resources/Bad.asset.json",
              text.rfind("RAW", 0) == 0
                  ? text.substr(3)
                  : R"({"format": "asset", "version": 1, "type": "Engine.Material", "fields": )" + text + "}");
    }
    if (c.shader != nullptr) {
        Write("shaders/S.shader.json", c.shader);
        // Rows with a complete shader name S.vert for both stages, so this one file lets the
        // shader load and leaves the material's property as the thing that fails.
        Write("shaders/S.vert", "void main() {}");
    }
    LogCapture log;
    EXPECT_EQ(Resources::LoadMaterial("Bad"), nullptr);
    EXPECT_EQ(Resources::LoadMaterial("Bad"), nullptr);
    EXPECT_EQ(Resources::MaterialLoadCount("Bad"), 1) << "a failed resource is not read again";
    // A lower bound, leaving room for an error about the shader ahead of the one about the
    // material. The last entry is the one that must name the material's file.
    ASSERT_GE(log.CountType(LogType::Error), 1);
    const std::string& last = log.Entries().back().message;
    EXPECT_NE(last.find("Bad.asset.json"), std::string::npos) << last;
    EXPECT_NE(last.find(c.fragment), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadResourceFiles,
    ::testing::Values(BadFile{"Missing", nullptr, nullptr, "cannot be read"},
                      BadFile{"NotJson", "RAW{ shader", nullptr, "not a JSON object"},
                      BadFile{"NotAMaterialAsset", R"(RAW{"format": "asset", "type": "Engine.Mesh"})", nullptr,
                              "not an asset file of type \"Engine.Material\""},
                      BadFile{"FormatNotText", R"(RAW{"format": 1, "type": "Engine.Material", "fields": {}})", nullptr,
                              "not an asset file of type \"Engine.Material\""},
                      BadFile{"TypeNotText", R"(RAW{"format": "asset", "type": ["Engine.Material"]})", nullptr,
                              "not an asset file of type \"Engine.Material\""},
                      BadFile{"NoShader", "{}", nullptr, "\"shader\" must name a shader"},
                      BadFile{"TextureFileWithoutStore", R"({"shader": "S", "properties": {"_MainTex": "t.png"}})",
                              R"({"vertex": "S.vert", "fragment": "S.vert"})", "needs an asset store"},
                      BadFile{"UnknownShader", R"({"shader": "Nope"})", nullptr, "shader \"Nope\" cannot be loaded"},
                      BadFile{"ShaderWithoutFragment", R"({"shader": "S"})", R"({"vertex": "S.vert"})",
                              "shader \"S\" cannot be loaded"},
                      BadFile{"BadProperty", R"({"shader": "S", "properties": {"_Color": [1, "x"]}})",
                              R"({"vertex": "S.vert", "fragment": "S.vert"})", "_Color"},
                      BadFile{"PropertyBeyondTheRangeOfAFloat", R"({"shader": "S", "properties": {"_Ambient": 1e300}})",
                              R"({"vertex": "S.vert", "fragment": "S.vert"})",
                              "property \"_Ambient\": the number 1e+300 is out of the range of a float"},
                      BadFile{"PropertyComponentBeyondTheRangeOfAFloat",
                              R"({"shader": "S", "properties": {"_Color": [1, 1, -1e39]}})",
                              R"({"vertex": "S.vert", "fragment": "S.vert"})",
                              "property \"_Color\": the number -1e+39 is out of the range of a float"},
                      BadFile{"PropertyOfNoKind", R"({"shader": "S", "properties": {"_Color": {}}})",
                              R"({"vertex": "S.vert", "fragment": "S.vert"})", "expected a number"}),
    Testing::CaseName());

TEST_F(ResourceFiles, BadShaderStateNamesTheShaderFile) {
    // Both stages name a file that exists, so the blend value is the only thing to refuse. The
    // shader is asked for directly, without a material, hence exactly one error.
    Write("shaders/S.shader.json", R"({"vertex": "S.vert", "fragment": "S.vert", "blend": "Sometimes"})");
    Write("shaders/S.vert", "void main() {}");
    LogCapture log;
    EXPECT_EQ(Shader::Find("S"), nullptr);
    ASSERT_EQ(log.CountType(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("S.shader.json"));
    EXPECT_TRUE(log.Contains("\"blend\""));
}

// A link under the root that leads out of it is refused, as a path that climbs out is: the
// shader file itself, or one of its sources.
TEST_F(ResourceFiles, LinksOutOfTheRootAreRefused) {
    // A sibling of the root whose path begins with the root's own text, so comparing plain text
    // prefixes would take it for a folder inside. TearDown does not cover it, and the case deletes
    // it at its end.
    const std::filesystem::path outside = root.string() + ".outside";
    std::filesystem::create_directories(outside);
    // The link targets are well-formed files, so where they lie is the only ground for refusal.
    std::ofstream(outside / "S.shader.json") << R"({"vertex": "S.vert", "fragment": "S.vert"})";
    std::ofstream(outside / "S.vert") << "void main() {}";
    // T's description is a real file inside the root and only its source is a link, whereas for S
    // the description itself is the link.
    Write("shaders/T.shader.json", R"({"vertex": "T.vert", "fragment": "T.vert"})");
    std::filesystem::create_symlink(outside / "S.shader.json", root / "shaders/S.shader.json");
    std::filesystem::create_symlink(outside / "S.vert", root / "shaders/T.vert");
    LogCapture log;
    EXPECT_EQ(Shader::Find("S"), nullptr);
    // A null result alone would not do, since a shader that failed for another reason gives null
    // too.
    EXPECT_TRUE(log.Contains("asset path \"shaders/S.shader.json\" lies outside the asset root"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(Shader::Find("T"), nullptr);
    EXPECT_TRUE(log.Contains("the vertex source \"T.vert\" lies outside the shader's folder"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    std::error_code ignored;
    std::filesystem::remove_all(outside, ignored);
}

TEST(ResourcePaths, StayInsideTheAssetRoot) {
    std::string error;
    // An empty result means refusal, and error then holds the reason.
    EXPECT_TRUE(Resources::ResolvePath("/etc/passwd", error).empty());
    EXPECT_NE(error.find("relative"), std::string::npos);
    // Goes down one folder and up two, ending one level above the root.
    EXPECT_TRUE(Resources::ResolvePath("shaders/../../x", error).empty());
    EXPECT_NE(error.find("climbs out"), std::string::npos);
    EXPECT_TRUE(Resources::ResolvePath("", error).empty());
    // A single dot stays in the same folder, so it is accepted.
    EXPECT_FALSE(Resources::ResolvePath("shaders/./VLine.vert", error).empty());
}

TEST(BuiltinResources, SphereAndTexturesAreShared) {
    LogCapture log;
    EXPECT_EQ(Resources::BuiltinMesh("Sphere"), Resources::BuiltinMesh("Sphere"));
    EXPECT_EQ(Resources::BuiltinMesh("Cube"), nullptr);
    // Exactly one error, from the unknown name Cube; the two requests for the sphere logged none.
    EXPECT_EQ(log.CountType(LogType::Error), 1);
    auto white = Resources::BuiltinTexture("white");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->Pixels(), (std::vector<uint8_t>{255, 255, 255, 255}));
    // Black is opaque: the fourth byte, alpha, is 255 as it is for white.
    EXPECT_EQ(Resources::BuiltinTexture("black")->Pixels(), (std::vector<uint8_t>{0, 0, 0, 255}));
}

}  // namespace
}  // namespace Engine
