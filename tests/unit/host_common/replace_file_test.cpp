// Replacing an output file: what is left at the name and beside it after success, failure and
// an ending signal, on real files in a scratch folder.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host_common/replace_file.h"
#include "tests/unit/common/scratch_files.h"

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/replace-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        chmod(folder_.c_str(), 0777);
    }
    void TearDown() override { RemoveHostTree(folder_); }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        DIR* dir = opendir(folder_.c_str());
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
        return names;
    }
    std::string folder_;
};

TEST_F(ReplaceFileTest, NewNameGetsTheUmasksMode) {
    mode_t old_mask = umask(027);
    std::string error, warning;
    bool replaced = host_common::ReplaceFile(Path("out"), "new", error, warning);
    umask(old_mask);
    ASSERT_TRUE(replaced) << error;
    struct stat st;
    ASSERT_EQ(stat(Path("out").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadHostFile(Path("out")), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"out"});
    EXPECT_EQ(warning, "");
}

TEST_F(ReplaceFileTest, AbandonedReplacementLeavesTheOldFileAndNoTemporary) {
    MakeHostEntry(Path("out"), "old", 0644);
    {
        host_common::FileReplacement replacement;
        std::string error;
        ASSERT_TRUE(replacement.Begin(Path("out"), error)) << error;
        ASSERT_TRUE(host_common::WriteAll(replacement.fd(), "half"));
        EXPECT_EQ(Names().size(), 2u);
    }
    EXPECT_EQ(ReadHostFile(Path("out")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"out"});
}

TEST_F(ReplaceFileTest, RefusedKindsAreLeftAlone) {
    MakeHostEntry(Path("folder/"), "", 0755);
    std::string error, warning;
    EXPECT_FALSE(host_common::ReplaceFile(Path("folder"), "x", error, warning));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // A FIFO without a reader: refused at once, not waited for.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(host_common::ReplaceFile(Path("fifo"), "x", error, warning));
    EXPECT_NE(error.find("nobody reads"), std::string::npos) << error;
    struct stat st;
    ASSERT_EQ(lstat(Path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A file of the process's own that it cannot hand to another owner: written all the same, with
// a warning. Run in a child that gives up root, as a board's sysop account would be.
TEST_F(ReplaceFileTest, OwnerThatCannotBeKeptIsAWarning) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
    MakeHostEntry(Path("out"), "old", 0640);
    ASSERT_EQ(chown(Path("out").c_str(), 0, 0), 0);
    pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        std::string error, warning;
        bool replaced = host_common::ReplaceFile(Path("out"), "new", error, warning);
        _exit(!replaced ? 1 : warning.find("owner") == std::string::npos ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st;
    ASSERT_EQ(stat(Path("out").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A signal that ends the process while the new contents are written takes the temporary file
// with it; the old file stays.
TEST_F(ReplaceFileTest, EndingSignalRemovesTheTemporaryFile) {
    MakeHostEntry(Path("out"), "old", 0644);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            host_common::FileReplacement replacement;
            std::string error;
            if (!replacement.Begin(Path("out"), error)) _exit(1);
            host_common::WriteAll(replacement.fd(), "half");
            if (write(ready[1], "r", 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        EXPECT_EQ(Names().size(), 2u);
        kill(child, signal_number);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        EXPECT_EQ(Names(), std::vector<std::string>{"out"}) << signal_number;
        EXPECT_EQ(ReadHostFile(Path("out")), "old");
    }
}

// exit() in a forked child runs the parent's atexit handlers too; they leave its files alone.
TEST_F(ReplaceFileTest, ForkedChildThatExitsLeavesTheParentsTemporaryFile) {
    host_common::FileReplacement replacement;
    std::string error, warning;
    ASSERT_TRUE(replacement.Begin(Path("out"), error)) << error;
    pid_t child = fork();
    if (child == 0) exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(Names().size(), 1u);
    ASSERT_TRUE(host_common::WriteAll(replacement.fd(), "whole"));
    ASSERT_TRUE(replacement.Finish(error, warning)) << error;
    EXPECT_EQ(ReadHostFile(Path("out")), "whole");
}

}  // namespace
