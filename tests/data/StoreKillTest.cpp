#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/data/SqlitePreferencesStore.h"
#include "tests/support/ScratchFolder.h"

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

// A child that runs steps on a store at file, reports after each one and, after the last,
// waits to be killed. The parent kills it with SIGKILL at the moment under test.
class KilledChild {
public:
    using Step = std::function<bool(SqlitePreferencesStore&)>;

    explicit KilledChild(const fs::path& file, const std::vector<Step>& steps) {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            auto store = SqlitePreferencesStore::Open(file);
            if (!store) _exit(2);
            for (int32_t i = 0; i < static_cast<int32_t>(steps.size()); ++i) {
                if (!steps[static_cast<size_t>(i)](*store)) _exit(3);
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
            for (;;) pause();
        }
        close(fds[1]);
        _reports = fds[0];
    }
    ~KilledChild() {
        if (_reports >= 0) close(_reports);
    }

    // Waits for the report of every step, then kills; true when both went as planned.
    bool KillAfterSteps(int32_t count) {
        if (_pid <= 0) return false;
        bool isReported = true;
        for (int32_t n = 0; n < count && isReported; ++n) {
            int32_t index = -1;
            isReported = ReadReport(_reports, &index) && index == n;
        }
        kill(_pid, SIGKILL);
        int status = 0;
        return waitpid(_pid, &status, 0) == _pid && isReported && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t _pid = -1;
    int _reports = -1;
};

bool WriteTen(SqlitePreferencesStore& store, int32_t value) {
    for (int j = 0; j < 10; ++j) {
        if (!store.SetInt("g" + std::to_string(j), value)) return false;
    }
    return store.SetString("Step", "group " + std::to_string(value));
}

TEST(StoreKillTest, AKillInsideAGroupLeavesNoneOfItsWritesAndAfterItsEndAll) {
    struct Case {
        const char* name;
        bool isEnded;  // the group has ended when the kill comes
        bool isNested;
        int32_t expected;  // what every one of the group's keys reads after the kill
    };
    const Case cases[] = {
        {"killed inside the group", false, false, 1},
        {"killed inside a nested group", false, true, 1},
        {"killed after the group ended", true, false, 2},
        {"killed after the outer group ended", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder dir("tidehold-kill");
        const fs::path file = dir.Path() / "prefs.sqlite";
        const std::vector<KilledChild::Step> steps = {
            [](SqlitePreferencesStore& s) { return WriteTen(s, 1); },  // committed one by one
            [&c](SqlitePreferencesStore& s) {
                s.BeginGroup();
                if (c.isNested) s.BeginGroup();
                if (!WriteTen(s, 2) || !s.DeleteKey("Other")) return false;
                if (c.isNested && !s.EndGroup()) return false;  // the inner end commits nothing
                return !c.isEnded || s.EndGroup();
            },
        };
        {
            auto store = SqlitePreferencesStore::Open(file);
            ASSERT_NE(store, nullptr);
            ASSERT_TRUE(store->SetString("Other", "kept unless the group ended"));
        }
        KilledChild child(file, steps);
        ASSERT_TRUE(child.KillAfterSteps(static_cast<int32_t>(steps.size())));

        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(store->GetInt("g" + std::to_string(j)), c.expected) << j;
        EXPECT_EQ(store->GetString("Step"), "group " + std::to_string(c.expected));
        EXPECT_EQ(store->HasKey("Other"), !c.isEnded);
    }
}

// Groups of ten writes and a counter, killed at random moments: the store always holds one
// whole group, the last reported one or the one under way.
TEST(StoreKillTest, GroupsSurviveKillsAtRandomMomentsWhole) {
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::ScratchFolder dir("tidehold-kill");
        const fs::path file = dir.Path() / "prefs.sqlite";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = SqlitePreferencesStore::Open(file);
            if (!store) _exit(2);
            for (int32_t i = 0; i < kMaxWrites; ++i) {
                store->BeginGroup();
                if (!WriteTen(*store, i) || !store->EndGroup()) _exit(3);
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
            _exit(0);
        }
        close(fds[1]);
        const int32_t reportsWanted = std::uniform_int_distribution<int32_t>(1, 500)(random);
        int32_t lastReported = -1;
        for (int32_t n = 0; n < reportsWanted; ++n) {
            ASSERT_TRUE(ReadReport(fds[0], &lastReported)) << "the writer stopped early";
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int32_t index = -1; ReadReport(fds[0], &index);) lastReported = index;
        close(fds[0]);

        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        const int32_t group = store->GetInt("g0", -1);
        EXPECT_TRUE(group == lastReported || group == lastReported + 1) << group;
        for (int j = 1; j < 10; ++j)
            EXPECT_EQ(store->GetInt("g" + std::to_string(j), -1), group) << j;
        EXPECT_EQ(store->GetString("Step"), "group " + std::to_string(group));
    }
}

}  // namespace
