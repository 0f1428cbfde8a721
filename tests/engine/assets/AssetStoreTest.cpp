/*
 * Checks how AssetStore turns a path into an asset: the accepted spellings of a path, the
 * refusals, and the sharing of loaded assets. A table drives the static Normalize with text alone,
 * while the other tests put files in an AssetRoot and load them through a store opened on that
 * directory.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetStore.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;

struct PathCase {
    std::string name;
    std::string path;
    std::string normal;  // empty: refused
    // A fragment to find in the error text; left empty where the path is accepted.
    std::string refusal;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class AssetPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(AssetPaths, ResolveOnlyInsideTheRoot) {
    const PathCase& c = GetParam();
    if (c.normal.empty()) {
        try {
            AssetStore::Normalize(c.path);
            FAIL() << "accepted " << c.path;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    } else {
        EXPECT_EQ(AssetStore::Normalize(c.path), c.normal);
    }
}

// Climbing is judged by depth: data/../scenes goes down one and up one, so it stays inside, while
// data/../../secret.txt goes up twice from a depth of one and is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetPaths,
    ::testing::Values(PathCase{"Plain", "data/Earth.asset.json", "data/Earth.asset.json", ""},
                      PathCase{"DotsAndDoubleSlashes", "./data//./Earth.txt", "data/Earth.txt", ""},
                      PathCase{"BackslashesAreSeparators", "data\\Earth.txt", "data/Earth.txt", ""},
                      PathCase{"ClimbingInside", "data/../scenes/Menu.scene.json", "scenes/Menu.scene.json", ""},
                      PathCase{"ClimbingOut", "../secret.txt", "", "leaves the asset root"},
                      PathCase{"ClimbingOutLater", "data/../../secret.txt", "", "leaves the asset root"},
                      PathCase{"Absolute", "/etc/passwd", "", "absolute asset paths are refused"},
                      PathCase{"DriveLetter", "C:/x.txt", "", "absolute asset paths are refused"},
                      PathCase{"Empty", "", "", "an empty asset path"},
                      PathCase{"OnlyDots", "./.", "", "names no file"}),
    Testing::CaseName());

TEST(AssetStore, ALinkOutOfTheRootIsRefused) {
    AssetRoot root;
    AssetRoot elsewhere;
    elsewhere.Write("secret.txt", "secret");
    // The path link.txt has nothing wrong in its text, so the refusal must come from where the
    // link leads on disk.
    std::filesystem::create_symlink(elsewhere.Path() / "secret.txt", root.Path() / "link.txt");
    AssetStore store(root.Path());
    EXPECT_THROW(store.Load<TextAsset>("link.txt"), AssetError);
}

TEST(AssetStore, ATextSnapshotOutlivesANewText) {
    AssetRoot root;
    root.Write("data/Rays.txt", "first");
    AssetStore store(root.Path());
    AssetRef<TextAsset> text = store.Load<TextAsset>("data/Rays.txt");
    std::shared_ptr<const std::string> snapshot = text->SharedText();
    // The snapshot shares the old string, so SetText has to put another string in its place and
    // not change that one.
    text->SetText("second");
    EXPECT_EQ(*snapshot, "first");
    EXPECT_EQ(text->Text(), "second");
    EXPECT_EQ(TextAsset().Text(), "");
}

TEST(AssetStore, AssetsAreLoadedOnceAndSharedByKind) {
    AssetRoot root;
    root.Write("data/Notes.txt", "hello");
    root.Write("data/Info.asset.json", R"({"format": "asset", "type": "AssetTesting.Info", "fields": {}})");
    AssetStore store(root.Path());
    AssetRef<TextAsset> a = store.Load<TextAsset>("data/Notes.txt");
    // Another spelling of the same path must reach the asset already loaded, not make a second
    // one.
    AssetRef<TextAsset> b = store.Load<TextAsset>("data/./Notes.txt");
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a->Text(), "hello");
    EXPECT_EQ(a->Name(), "Notes");
    EXPECT_EQ(store.LoadAny("data/Notes.txt").get(), a.Get());
    auto info = store.Load<AssetTesting::Info>("data/Info.asset.json");
    EXPECT_EQ(store.LoadAny("data/Info.asset.json").get(), info.Get());
    EXPECT_EQ(store.Load<DataAsset>("data/Info.asset.json").Get(), info.Get());
    // The same file read whole is another asset.
    EXPECT_NE(static_cast<Asset*>(store.Load<TextAsset>("data/Info.asset.json").Get()), static_cast<Asset*>(info.Get()));
    // Seven loads leave three assets: the notes, the info as a data asset, and the info file as
    // text.
    EXPECT_EQ(store.LoadedCount(), 3u);
}

}  // namespace
}  // namespace Engine
