/*
 * Runs the built edit tool as a separate process on a scratch asset root and checks its exit
 * status, its two output streams and the files it leaves behind. A test writes a scene into the
 * fixture's root, calls Edit with the rest of the command line, then looks at the returned ToolRun
 * and reads the scene back. The tests tell three statuses apart: 0 for success, 1 for a scene or
 * command that was refused, and 2 for a missing or unknown command.
 */
#include "tests/engine/assets/AssetRoot.h"

#include "engine/assets/Json.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using AssetTesting::AssetRoot;

struct ToolRun {
    // Stays at -1 when the process started by std::system did not exit normally, which no expected
    // status matches.
    int status = -1;
    std::string out;
    std::string err;
};

// gtest builds a new fixture for each test, so scenes never carry over between tests, while
// several Edit calls within one test share the root.
class SolarEdit : public ::testing::Test {
protected:
    // The arguments go to the shell unquoted: "round trip" arrives as two words, and a caller
    // passing an absolute path puts its own quotes around it.
    ToolRun Edit(const std::string& arguments) {
        std::string out = (root.Path() / "out.txt").string();
        std::string err = (root.Path() / "err.txt").string();
        std::string command = std::string(SOLAR_EDIT) + " --assets '" + root.Path().string() + "' " + arguments +
                              " > '" + out + "' 2> '" + err + "'";
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back
        // as 256, which WEXITSTATUS turns into 1 again.
        int raw = std::system(command.c_str());
        ToolRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Both streams are copied into the result because the next run overwrites the files.
        run.out = root.Read("out.txt");
        run.err = root.Read("err.txt");
        return run;
    }

    AssetRoot root;
};

// Has no ids and gives the rotation as Euler angles, so a save has to change the text; tests that
// expect no save rely on that.
const char* const kHandWritten = R"({"format": "scene", "version": 1, "tags": ["Body"],
  "objects": [{"name": "Sun", "tag": "Body", "eulerAngles": [0, 90, 0],
               "children": [{"name": "Earth", "position": [1, 0, 0]}]}]})";

TEST_F(SolarEdit, RoundTripWritesTheSceneBackInTheFileForm) {
    root.Write("scenes/Hand.scene.json", kHandWritten);
    ToolRun run = Edit("scenes/Hand.scene.json round trip");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("saved scenes/Hand.scene.json"), std::string::npos) << run.out;
    Engine::Json saved = Engine::Json::parse(root.Read("scenes/Hand.scene.json"));
    const Engine::Json& sun = saved["objects"][0];
    EXPECT_EQ(sun["name"], "Sun");
    EXPECT_EQ(sun["tag"], "Body");
    EXPECT_EQ(sun["id"], 1);
    ASSERT_EQ(sun["rotation"].size(), 4u);
    // A turn of 90 degrees about y has the quaternion y part sin(45 degrees) = 0.7071. Finding it
    // at index 1 fixes the stored order as x, y, z, w; with w first, index 1 would hold x, which
    // is 0.
    EXPECT_NEAR(sun["rotation"][1].get<double>(), 0.70710678, 1e-6);
    EXPECT_EQ(sun["children"][0]["name"], "Earth");
    EXPECT_EQ(sun["children"][0]["position"], Engine::Json::array({1.0, 0.0, 0.0}));

    // A second round trip (named with hyphens, the file given as a path) changes nothing.
    std::string first = root.Read("scenes/Hand.scene.json");
    run = Edit("'" + (root.Path() / "scenes/Hand.scene.json").string() + "' round-trip");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(root.Read("scenes/Hand.scene.json"), first);
}

TEST_F(SolarEdit, ASceneWithErrorsIsReportedAndNotSaved) {
    std::string broken = R"({"format": "scene", "version": 1, "objects": [
      {"name": "A", "components": [{"type": "Nope.Missing"}]}]})";
    root.Write("scenes/Broken.scene.json", broken);
    ToolRun run = Edit("scenes/Broken.scene.json round trip");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("scenes/Broken.scene.json: object 'A', field 'components[0]': unknown component type "
                           "'Nope.Missing'"),
              std::string::npos)
        << run.err;
    // The file must keep the component the tool could not load, which a save from the loaded scene
    // could lose.
    EXPECT_EQ(root.Read("scenes/Broken.scene.json"), broken);

    // The same problem is reported on standard output here, because finding problems is the result
    // of check, while round trip reports it on standard error.
    run = Edit("scenes/Broken.scene.json check");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("unknown component type 'Nope.Missing'"), std::string::npos) << run.out;
}

TEST_F(SolarEdit, TextThatIsNotUtf8IsRefusedWhereItStandsAndNothingIsWritten) {
    // Once loaded silently, such a name made the save throw from the writer and abort the
    // tool, leaving an empty temporary file beside the scene.
    const std::string bad = "{\"format\": \"scene\", \"version\": 1,\n  \"objects\": [{\"name\": \"Sun\xf5\x80\x80\x80\"}]}";
    // The byte 0xF5 can never occur in UTF-8, since it would begin a code point above U+10FFFF.
    root.Write("scenes/Bad.scene.json", bad);
    ToolRun run = Edit("scenes/Bad.scene.json round trip");
    EXPECT_EQ(run.status, 1);
    // The column counts from 1: on the second line the quote opening the name is at 24, S, u and n
    // take 25 to 27, and the bad byte is at 28.
    EXPECT_NE(run.err.find("scenes/Bad.scene.json: the file is not JSON (line 2, column 28: the text is not valid "
                           "UTF-8 (byte 0xF5))"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(root.Read("scenes/Bad.scene.json"), bad);
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "scenes/Bad.scene.json.saving"));
}

TEST_F(SolarEdit, UsageProblemsAreRefused) {
    root.Write("scenes/Hand.scene.json", kHandWritten);
    // Only the first unknown word is quoted in the message, which also has to list the known
    // commands.
    ToolRun run = Edit("scenes/Hand.scene.json polish the planets");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown command 'polish'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("round trip"), std::string::npos) << run.err;
    EXPECT_EQ(Edit("scenes/Hand.scene.json").status, 2);
    for (const std::string command : {"round trip", "check"}) {
        // The command itself is known here, so the extra word gives status 1 and a message on
        // standard output, not the usage status 2.
        run = Edit("scenes/Hand.scene.json " + command + " everything");
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.out.find(command + " takes no arguments"), std::string::npos) << run.out;
        EXPECT_EQ(root.Read("scenes/Hand.scene.json"), kHandWritten) << command;
    }
    run = Edit("scenes/None.scene.json check");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("scenes/None.scene.json: the file does not exist"), std::string::npos) << run.err;
    // The scene exists in a second root, so it is refused for where it lies and not for being
    // absent.
    AssetRoot elsewhere;
    elsewhere.Write("Out.scene.json", kHandWritten);
    run = Edit("'" + (elsewhere.Path() / "Out.scene.json").string() + "' check");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("lies outside the asset root"), std::string::npos) << run.err;
}

TEST_F(SolarEdit, ListsItsCommands) {
    // Needs no scene argument.
    ToolRun run = Edit("--list");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("round trip"), std::string::npos);
    EXPECT_NE(run.out.find("check"), std::string::npos);
}

}  // namespace
