// Quitting the game saves the running world first, so that the play since the last loop save is kept.

#include <csignal>
#include <mutex>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameFixture.h"
#include "support/ServiceProcess.h"

namespace {

using namespace Quillmere;

class QuitTest : public AppTests::GameFixture {};

// The game's program, headless against `serverUrl` with its folders under `folder`; its log is
// collected as it runs. Killed if still running when the object goes.
class GameProcess {
public:
    GameProcess(const std::string& serverUrl, const std::filesystem::path& folder) {
        // Everything the child needs is made before the fork: after it, only the exec.
        const std::string data = (folder / "data").string();
        std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (folder / "config").string()};
        for (char** variable = environ; *variable; ++variable) {
            if (std::string_view(*variable).rfind("XDG_CONFIG_HOME=", 0) != 0)
                environment.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const char* argv[] = {ROOSTEL_GAME_BINARY, "--headless", "--server-url", serverUrl.c_str(),
                              "--data-dir",        data.c_str(), nullptr};
        int out[2];
        if (pipe(out) != 0) return;
        _child = fork();
        if (_child == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            execve(ROOSTEL_GAME_BINARY, const_cast<char* const*>(argv), envp.data());
            _exit(127);
        }
        close(out[1]);
        _reader = std::thread([this, fd = out[0]] {
            char bytes[4096];
            for (ssize_t n; (n = read(fd, bytes, sizeof bytes)) > 0;) {
                std::lock_guard lock(_mutex);
                _log.append(bytes, static_cast<std::size_t>(n));
            }
            close(fd);
        });
    }
    ~GameProcess() {
        if (_child > 0) {
            kill(_child, SIGKILL);
            waitpid(_child, nullptr, 0);
        }
        if (_reader.joinable()) _reader.join();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool AwaitLog(const std::string& text, std::chrono::seconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Sends SIGTERM and answers how long the program took to end, or nothing within `limit`.
    std::optional<std::chrono::steady_clock::duration> Terminate(std::chrono::seconds limit) {
        const auto start = std::chrono::steady_clock::now();
        kill(_child, SIGTERM);
        while (std::chrono::steady_clock::now() - start < limit) {
            int status = 0;
            if (waitpid(_child, &status, WNOHANG) == _child) {
                _child = -1;
                return std::chrono::steady_clock::now() - start;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    std::string Log() const {
        std::lock_guard lock(_mutex);
        return _log;
    }

private:
    pid_t _child = -1;
    std::thread _reader;
    mutable std::mutex _mutex;
    std::string _log;
};

TEST_F(QuitTest, AChangeMadeJustBeforeQuittingIsThereAtTheNextStart) {
    StartGame();
    EXPECT_TRUE(game->SaveBeforeQuit(5.0f)) << "before the main scene there is nothing to save";
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    World().GetPlayerInstance().Level = 7; // long before the save loop's first save; within the level table
    EXPECT_TRUE(game->SaveBeforeQuit(5.0f));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Quitting: the world is saved"));

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    EXPECT_EQ(World().GetPlayerInstance().Level, 7);
}

// The last save waits its time for a service that has stopped answering, and then the requests still
// under way are given up rather than waited for.
TEST(QuitWithAHungService, TheGameEndsSoonAfterTheLastSaveIsGivenUp) {
    TestSupport::TempDir folder;
    TestSupport::ServiceProcess service(PLATFORM_SERVICE_BINARY, folder.Path() / "service",
                                        ROOSTEL_BINARY_DIR "/content");
    ASSERT_FALSE(service.Address().empty());
    GameProcess game(service.Address(), folder.Path());
    ASSERT_TRUE(game.AwaitLog("GameLoaded", std::chrono::seconds(60))) << game.Log();

    service.Freeze();
    const auto took = game.Terminate(std::chrono::seconds(40));
    ASSERT_TRUE(took.has_value()) << game.Log();
    EXPECT_LT(*took, std::chrono::seconds(6));
    EXPECT_NE(game.Log().find("Quitting without the last save"), std::string::npos) << game.Log();
}

} // namespace
