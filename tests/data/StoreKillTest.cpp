#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/data/SqlitePreferencesStore.h"

namespace fs = std::filesystem;
using engine::SqlitePreferencesStore;

namespace {

constexpr int32_t kMaxWrites = 1000000;

// Child side: writes k0, k1, ... and "Last", reporting each index once SetInt has returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
    auto store = SqlitePreferencesStore::Open(file);
    if (!store) _exit(2);
    for (int32_t i = 0; i < kMaxWrites; ++i) {
        if (!store->SetInt("k" + std::to_string(i), i) || !store->SetInt("Last", i)) _exit(3);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

struct RemovedAtEnd {
    fs::path path;
    ~RemovedAtEnd() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Reads one reported index; false when the child has gone.
bool ReadReport(int fd, int32_t* index) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(index);
    while (got < sizeof *index) {
        ssize_t n = read(fd, bytes + got, sizeof *index - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(StoreKillTest, EveryReportedWriteSurvivesAKill) {
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string pattern = (fs::temp_directory_path() / "tidehold-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const RemovedAtEnd dir{pattern};
        const fs::path file = dir.path / "prefs.sqlite";

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        close(fds[1]);

        // Kill after a random number of reports; the child keeps writing meanwhile, so the
        // signal lands at an arbitrary point of some later write.
        const int32_t reportsWanted = std::uniform_int_distribution<int32_t>(1, 3000)(random);
        int32_t lastReported = -1;
        for (int32_t n = 0; n < reportsWanted; ++n) {
            int32_t index = -1;
            ASSERT_TRUE(ReadReport(fds[0], &index)) << "the writer stopped early";
            ASSERT_EQ(index, lastReported + 1);
            lastReported = index;
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Reports written before the kill but not read yet are also writes that returned.
        for (int32_t index = -1; ReadReport(fds[0], &index);) {
            ASSERT_EQ(index, lastReported + 1);
            lastReported = index;
        }
        close(fds[0]);

        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int32_t i = 0; i <= lastReported; ++i) {
            ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i) << "reported write " << i;
        }
        // At most the one write under way when the kill came may have landed beyond that.
        const int32_t last = store->GetInt("Last", -1);
        EXPECT_TRUE(last == lastReported || last == lastReported + 1) << last;
        EXPECT_FALSE(store->HasKey("k" + std::to_string(lastReported + 2)));
    }
}

}  // namespace
