// The monkey through the built `mendora` binary, on the whole game: one seed gives one run,
// it stays a while in every scene of the line, and the game reaches its finale after it.
// Short here; tools/monkey runs it for half an hour a scene under the sanitizers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraLine.h"
#include "MendoraProcess.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;

// Each test launches the binary headless through one helper, which keeps the run's log and data
// folder in the test's scratch directory under a name the test picks. The outcome is judged from
// the exit status, the captured standard error and the log, which is read back by that same name.
class MonkeyEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = test::mendoraBinary();
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
    }

    // The name sets the data folder as well as the log, so runs with different names start without
    // each other's saved state. A run still going after 110 seconds is killed and comes back with
    // status -1 and "timed out".
    RunResult monkey(const std::string& name, const std::vector<std::string>& extra) {
        std::vector<std::string> argv = {m_binary,   "--headless", "--log",  m_scratch.file(name + ".jsonl"),
                                         "--data-dir", m_scratch.file(name), "--size", "640x360"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return test::waitForProcess(test::spawnProcess(argv, m_scratch), 110);
    }
    std::string log(const std::string& name) { return ScratchDir::read(m_scratch.file(name + ".jsonl")); }

    std::string m_binary;
    ScratchDir m_scratch;
};

TEST_F(MonkeyEndToEndTest, OneSeedGivesOneRunAndAnotherSeedAnother) {
    const RunResult a = monkey("a", {"--monkey", "21", "--monkey-minutes", "0.25"});
    const RunResult b = monkey("b", {"--monkey", "21", "--monkey-minutes", "0.25"});
    const RunResult c = monkey("c", {"--monkey", "22", "--monkey-minutes", "0.25"});
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    ASSERT_EQ(c.status, 0) << c.errors;
    // Shows the monkey really acted; without it, two empty logs would pass as equal below.
    EXPECT_NE(log("a").find(R"("text":"monkey: tap )"), std::string::npos);
    // The whole text is compared, so a clock time or the run's own folder name in the log would
    // break this.
    EXPECT_EQ(log("a"), log("b"));
    EXPECT_NE(log("a"), log("c"));
    EXPECT_EQ(test::firstLineThatIsNotJson(ScratchDir::readLines(m_scratch.file("a.jsonl"))), "");
}

TEST_F(MonkeyEndToEndTest, ItStaysInEverySceneOfTheLineAndTheGameReachesTheFinaleAfterIt) {
    const RunResult r = monkey("all", {"--monkey", "5", "--monkey-minutes", "0.05", "--monkey-scene", "all"});
    ASSERT_EQ(r.status, 0) << r.errors;
    // "minutes by scene: MainScene 0.05, CharacterSelection 0.05, ..."
    const std::size_t list = r.errors.find("minutes by scene: ");
    ASSERT_NE(list, std::string::npos) << r.errors;
    for (const LineStation& station : mendoraLine()) {
        // The spaces on both sides keep a scene name from matching inside a longer one.
        const std::size_t at = r.errors.find(" " + station.scene + " ", list);
        ASSERT_NE(at, std::string::npos) << station.scene << "\n" << r.errors;
        // For " MainScene 0.05," the offset is 9 + 2 = 11, past both spaces; stod then reads 0.05
        // and stops at the comma.
        EXPECT_GE(std::stod(r.errors.substr(at + station.scene.size() + 2)), 0.05) << station.scene;
    }
    EXPECT_NE(r.errors.find("then the game was played to its finale"), std::string::npos) << r.errors;
    const std::string text = log("all");
    EXPECT_EQ(text.find(R"("kind":"messagebox")"), std::string::npos);
    const std::size_t finale = text.rfind(R"("kind":"scene","name":"EndGame")");
    ASSERT_NE(finale, std::string::npos);
    // Takes the last EndGame entry, as the monkey may have visited that scene earlier. A missing
    // walk line gives npos, the largest value, and fails here too.
    EXPECT_GT(finale, text.rfind("monkey: walks after the monkey to the finale"));
}

TEST_F(MonkeyEndToEndTest, BadMonkeyOptionsAreRefusedBeforeAnythingRuns) {
    const std::string script = m_scratch.write("s.txt", "wait 0.1\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--monkey", "x"}, 2, "bad value for --monkey: 'x'"},
        {{"--monkey", "1", "--monkey-minutes", "0"}, 2, "bad value for --monkey-minutes: '0'"},
        {{"--monkey", "1", "--monkey-minutes", "nan"}, 2, "bad value for --monkey-minutes: 'nan'"},
        {{"--monkey", "1", "--script", script}, 2, "--monkey cannot be combined with --demo or --script"},
        {{"--monkey", "1", "--monkey-scene", "Attic"}, 2, "--monkey-scene Attic: not a scene of the line (all, MainScene"},
    };
    for (const Case& c : cases) {
        // Reusing one name is harmless: only the status and standard error are checked, and each
        // spawn gets a new error file.
        const RunResult r = monkey("bad", c.args);
        EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
}

}  // namespace
}  // namespace desktop
