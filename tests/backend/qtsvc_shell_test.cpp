// SPDX-License-Identifier: MIT
// The shell of the Qt backend: what a started program gets, and what it
// does not inherit from the launcher.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/posix/desktop_entry.h"
#include "platform/qt/qt_services.h"

namespace {

using platform::posix::DesktopEntry;
using platform::posix::ExpandExec;

// A file that cannot be opened gives an empty string, which ParseRecord turns into a Record with
// its default values.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The inner block closes the stream before chmod, so a program is complete and no longer open for
// writing when a test starts it.
void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  ::chmod(path.c_str(), mode);
}

// Asks only whether the path leads to something, not whether it can be read. A link whose target
// is gone counts as missing.
bool Exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// Waits for a file that a started program writes; programs are real
// processes here, so there is no clock to step.
bool WaitForFile(const std::string& path,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (Exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, since the file may have come during the final sleep.
  return Exists(path);
}

// Two digits make one byte: 612062 becomes "a b". A single digit left at the end is dropped.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// What the recording program found about itself.
struct Record {
  std::vector<std::string> args;
  std::map<int, std::string> fds;
  // Zero is no valid process id here, so a field still at zero was not in the record.
  long pid = 0, ppid = 0, sid = 0, pgid = 0;
  std::string cwd;
  // Kept as the hexadecimal masks found in /proc/self/status, where signal n is bit n - 1.
  std::string sigBlocked, sigIgnored;
};

Record ParseRecord(const std::string& text) {
  Record r;
  std::istringstream in(text);
  std::string key;
  // Reading by words works because arguments and paths are written in hexadecimal and so contain
  // no blanks or line breaks. Empty lines, left by the status lines that bring their own line end,
  // are skipped as white space.
  while (in >> key) {
    std::string value;
    if (key == "arg") {
      in >> value;
      // An empty argument is written as "-". With nothing after the key, the next line's key would
      // be read as its value.
      r.args.push_back(FromHex(value == "-" ? "" : value));
    } else if (key == "fd") {
      int fd;
      in >> fd >> value;
      r.fds[fd] = FromHex(value);
    } else if (key == "cwd") {
      in >> value;
      r.cwd = FromHex(value);
    } else if (key == "pid") {
      in >> r.pid;
    } else if (key == "ppid") {
      in >> r.ppid;
    } else if (key == "sid") {
      in >> r.sid;
    } else if (key == "pgid") {
      in >> r.pgid;
    } else if (key == "SigBlk:") {
      in >> r.sigBlocked;
    } else if (key == "SigIgn:") {
      in >> r.sigIgnored;
    } else {
      // An unknown key takes the rest of its line with it, so its values are not read as keys.
      std::getline(in, value);
    }
  }
  return r;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qtsvc-shell-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "/usr/bin:/bin";
    // The recorder: a Python program that notes how it was started. It
    // reads its signal state first thing; Python itself ignores SIGPIPE
    // and SIGXFSZ, and the tests look at other signals.
    script_ = dir_ + "/recorder";
    // The record is written under a .tmp name and renamed, so a waiting test cannot read half of
    // it. If dir_ holds a file named hold, the recorder writes record.held instead and stays until
    // release appears or 1000 naps of 0.01 s have passed, then writes survived.
    WriteFile(script_, "#!/usr/bin/env python3\nd = '" + dir_ + "'\n" + R"(import os, sys, time
lines = [l for l in open('/proc/self/status') if l.startswith(('SigBlk:', 'SigIgn:'))]
for a in sys.argv[1:]:
    lines.append('arg ' + (a.encode().hex() or '-'))
for name in os.listdir('/proc/self/fd'):
    try:
        lines.append('fd %s %s' % (name, os.readlink('/proc/self/fd/' + name).encode().hex()))
    except OSError:
        pass  # the descriptor listdir itself used, closed by now
lines.append('pid %d' % os.getpid())
lines.append('ppid %d' % os.getppid())
lines.append('sid %d' % os.getsid(0))
lines.append('pgid %d' % os.getpgid(0))
lines.append('cwd ' + os.getcwd().encode().hex())
held = os.path.exists(d + '/hold')
out = d + ('/record.held' if held else '/record')
open(out + '.tmp', 'w').write('\n'.join(lines) + '\n')
os.rename(out + '.tmp', out)
if held:
    for _ in range(1000):
        if os.path.exists(d + '/release'):
            break
        time.sleep(0.01)
    open(d + '/survived', 'w').write('yes')
)",
              0755);
  }

  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  Record WaitRecord(const std::string& name = "record") {
    EXPECT_TRUE(WaitForFile(dir_ + "/" + name)) << name << " was not written";
    return ParseRecord(ReadAll(dir_ + "/" + name));
  }

  // Puts a stand-in for a desktop tool first on PATH; it records its
  // arguments like the recorder does.
  void FakeTool(const std::string& name) {
    ::mkdir((dir_ + "/bin").c_str(), 0755);
    ASSERT_EQ(::symlink(script_.c_str(), (dir_ + "/bin/" + name).c_str()), 0);
    ::setenv("PATH", (dir_ + "/bin:" + oldPath_).c_str(), 1);
  }

  std::string dir_;
  std::string script_;
  std::string oldPath_;
  std::unique_ptr<platform::Shell> shell_ = platform::qt::CreateShell();
};

TEST_F(ShellTest, ProgramGetsEveryParameterLiterallyAsOneArgument) {
  // Each entry would be split, expanded, run or lost if a shell or a joined command line came
  // between. The empty string must arrive as an argument too.
  const std::vector<std::string> params{"two words",
                                        "it's \"quoted\"",
                                        "a;touch pwned1",
                                        "$(touch pwned2)",
                                        "`touch pwned3`",
                                        "*",
                                        "",
                                        "-x",
                                        "日本語 パス",
                                        "back\\slash",
                                        "line\nbreak"};
  ASSERT_TRUE(shell_->Open(script_, params));
  Record r = WaitRecord();
  EXPECT_EQ(r.args, params);
  // A touch that did run would leave its file in the program's working directory, so that folder
  // is searched as well as dir_.
  for (const char* f : {"pwned1", "pwned2", "pwned3"}) {
    EXPECT_FALSE(Exists(dir_ + "/" + f)) << f;
    EXPECT_FALSE(Exists(r.cwd + "/" + f)) << f;
  }
}

TEST_F(ShellTest, ProgramIsDetachedFromTheLauncher) {
  // Streams and a descriptor without close-on-exec that a careless launch
  // would hand down; blocked and ignored signals that exec alone keeps.
  int stray[2];
  ASSERT_EQ(::pipe(stray), 0);
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR1);
  ::sigprocmask(SIG_BLOCK, &block, &old);
  struct sigaction ignore {
  }, oldHup{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &oldHup);

  // The result is only stored here. Signals and pipe are put back before the first ASSERT, so a
  // failure cannot leave the test process with SIGHUP ignored or SIGUSR1 blocked.
  bool opened = shell_->Open(script_, {"x"});

  ::sigaction(SIGHUP, &oldHup, nullptr);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::close(stray[0]);
  ::close(stray[1]);
  ASSERT_TRUE(opened);
  Record r = WaitRecord();

  // Just the three standard streams: either end of the stray pipe would raise the count.
  EXPECT_EQ(r.fds.size(), 3u);
  for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(r.fds[fd], "/dev/null") << "fd " << fd;
  // A session of its own, led by the middle process that has gone since.
  EXPECT_NE(r.sid, ::getsid(0)) << "in the launcher's session";
  // The group id equals the session id, so the program is in the group that was formed together
  // with its new session.
  EXPECT_EQ(r.pgid, r.sid);
  EXPECT_NE(r.ppid, ::getpid()) << "still our child";
  // Sixteen zeros are 64 signals with none blocked; SIGUSR1 would set bit 9.
  EXPECT_EQ(r.sigBlocked, "0000000000000000");
  // SIGHUP is signal 1 and so bit 0. Other bits may be set: SIGPIPE and SIGXFSZ, which Python
  // ignores, make 0x1001000.
  EXPECT_EQ(std::stoull(r.sigIgnored, nullptr, 16) & (1u << (SIGHUP - 1)), 0u) << r.sigIgnored;
  // Neither the program nor the middle process is left for us to reap.
  int status = 0;
  // -1 with ECHILD means that there is no child at all. A child still running would give 0.
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellTest, ProgramOutlivesTheLauncher) {
  // Has to exist before the program starts, since the recorder looks for it once.
  WriteFile(dir_ + "/hold", "");
  // Parent and child both call setpgid, so the group exists before the kill, whichever of them
  // runs first.
  pid_t launcher = ::fork();
  ASSERT_GE(launcher, 0);
  if (launcher == 0) {
    // A launcher in a process group of its own, which is then killed as a
    // whole, as a desktop session or terminal does on its way out.
    ::setpgid(0, 0);
    bool ok = platform::qt::CreateShell()->Open(script_, {});
    // Keeps the launcher alive after a successful start, so that it can end only by a signal. A
    // failed start makes it exit with 1, which WIFSIGNALED tells apart.
    if (ok) ::pause();
    ::_exit(ok ? 0 : 1);
  }
  ::setpgid(launcher, launcher);
  ASSERT_TRUE(WaitForFile(dir_ + "/record.held"));
  Record r = ParseRecord(ReadAll(dir_ + "/record.held"));
  // The negative id kills the whole group, and with it the program if it had stayed in the
  // launcher's group.
  ASSERT_EQ(::kill(-launcher, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the launcher failed to open the program";
  // Signal 0 is not delivered, it just tests whether the process exists. That it still works is
  // shown next, when it answers release by writing survived.
  EXPECT_EQ(::kill(static_cast<pid_t>(r.pid), 0), 0) << "died with the launcher";
  WriteFile(dir_ + "/release", "");
  EXPECT_TRUE(WaitForFile(dir_ + "/survived"));
}

TEST_F(ShellTest, NothingToOpenFails) {
  // With no path, a missing path or one of blanks only, the failure comes back as false.
  EXPECT_FALSE(shell_->Open("", {}));
  EXPECT_FALSE(shell_->Open(dir_ + "/missing", {}));
  EXPECT_FALSE(shell_->Open(std::string(560, ' '), {}));
  // A script whose interpreter is missing fails in exec; that failure must
  // come back as a failed start.
  WriteFile(dir_ + "/broken", "#!/nonexistent/interpreter\n", 0755);
  EXPECT_FALSE(shell_->Open(dir_ + "/broken", {}));
}

TEST_F(ShellTest, DocumentsAndFoldersOpenWithTheDefaultApplication) {
  FakeTool("xdg-open");
  WriteFile(dir_ + "/letter.txt", "hello");
  ASSERT_TRUE(shell_->Open(dir_ + "/letter.txt", {"ignored for documents"}));
  // The parameter given to Open is gone: a document is handed over alone.
  EXPECT_EQ(WaitRecord().args, std::vector<std::string>{dir_ + "/letter.txt"});

  ::unlink((dir_ + "/record").c_str());
  ::mkdir((dir_ + "/folder").c_str(), 0755);
  // The first record has been removed by now. Otherwise WaitRecord would find it at once and read
  // the letter's arguments again.
  ASSERT_TRUE(shell_->Open(dir_ + "/folder", {}));
  EXPECT_EQ(WaitRecord().args, std::vector<std::string>{dir_ + "/folder"});
}

TEST_F(ShellTest, RelativeDocumentNameNeverReadsAsAnOption) {
  FakeTool("xdg-open");
  WriteFile(dir_ + "/--help", "");
  char old[4096];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  // The relative name counts from dir_ here. The old directory is restored before the result is
  // asserted, so a failure does not move the later tests.
  bool opened = shell_->Open("--help", {});
  ASSERT_EQ(::chdir(old), 0);
  ASSERT_TRUE(opened);
  // The tool gets the absolute path, which begins with a slash and not with a dash.
  EXPECT_EQ(WaitRecord().args, std::vector<std::string>{dir_ + "/--help"});
}

TEST_F(ShellTest, ExecuteBitOnANonProgramOpensItAsADocument) {
  FakeTool("xdg-open");
  WriteFile(dir_ + "/photo.jpg", "not a program", 0755);
  ASSERT_TRUE(shell_->Open(dir_ + "/photo.jpg", {"p"}));
  // The image reaches the tool as its one argument, and the parameter is dropped as for any
  // document.
  EXPECT_EQ(WaitRecord().args, std::vector<std::string>{dir_ + "/photo.jpg"});
}

TEST_F(ShellTest, NoDefaultApplicationFails) {
  ::setenv("PATH", (dir_ + "/nothing-here").c_str(), 1);
  WriteFile(dir_ + "/letter.txt", "hello");
  // PATH names a folder that does not exist, so no opener can be found, and Open has to report
  // that.
  EXPECT_FALSE(shell_->Open(dir_ + "/letter.txt", {}));
}

TEST_F(ShellTest, DesktopEntryRunsItsExecLineWithTheFile) {
  ::mkdir((dir_ + "/work").c_str(), 0755);
  // The quotes keep the program's path together, %f takes the file as one argument in spite of its
  // blank and semicolon, and Path= sets the working directory.
  WriteFile(dir_ + "/app.desktop", "[Desktop Entry]\nType=Application\nName=App\nExec=\"" +
                                       script_ + "\" --open %f\nPath=" + dir_ + "/work\n");
  ASSERT_TRUE(shell_->Open(dir_ + "/app.desktop", {"/some where/file;x.txt"}));
  Record r = WaitRecord();
  EXPECT_EQ(r.args, (std::vector<std::string>{"--open", "/some where/file;x.txt"}));
  EXPECT_EQ(r.cwd, dir_ + "/work");
  // Programs started through an entry get the same three streams as those started directly.
  EXPECT_EQ(r.fds.size(), 3u);
}

TEST_F(ShellTest, DesktopEntryFindsItsProgramOnPath) {
  FakeTool("some-tool");
  WriteFile(dir_ + "/app.desktop", "[Desktop Entry]\nType=Application\nExec=some-tool %F\n");
  ASSERT_TRUE(shell_->Open(dir_ + "/app.desktop", {}));
  // %F without files leaves nothing behind, not even an empty argument.
  EXPECT_TRUE(WaitRecord().args.empty());
}

TEST_F(ShellTest, TerminalEntryRunsInTheTerminalEmulator) {
  FakeTool("x-terminal-emulator");
  WriteFile(dir_ + "/top.desktop",
            "[Desktop Entry]\nType=Application\nExec=/bin/true -n %u\nTerminal=true\n");
  ASSERT_TRUE(shell_->Open(dir_ + "/top.desktop", {"a b"}));
  // The emulator gets -e and then the command as separate arguments, so "a b" is still one
  // argument and is not split again.
  EXPECT_EQ(WaitRecord().args, (std::vector<std::string>{"-e", "/bin/true", "-n", "a b"}));
}

TEST_F(ShellTest, BrokenDesktopEntriesFail) {
  // Each entry has one flaw: no group, no such program, an open quote, a file code where the
  // program belongs, a missing TryExec program, the wrong type, a missing working folder, and a
  // terminal where none can be found. /bin/true is given by its full path, so the changed PATH
  // alone does not make it fail.
  const std::vector<std::string> entries{
      "no group at all\nExec=/bin/true\n",
      "[Desktop Entry]\nType=Application\nExec=/nonexistent/program\n",
      "[Desktop Entry]\nType=Application\nExec=\"/bin/true\n",
      "[Desktop Entry]\nType=Application\nExec=%f\n",
      "[Desktop Entry]\nType=Application\nTryExec=/nonexistent/program\nExec=/bin/true\n",
      "[Desktop Entry]\nType=Directory\nExec=/bin/true\n",
      "[Desktop Entry]\nType=Application\nExec=/bin/true\nPath=/nonexistent/folder\n",
      "[Desktop Entry]\nType=Application\nExec=/bin/true\nTerminal=true\n",
  };
  // A PATH with no x-terminal-emulator on it, whatever the machine has installed.
  ::setenv("PATH", (dir_ + "/nothing-here").c_str(), 1);
  for (const std::string& text : entries) {
    WriteFile(dir_ + "/bad.desktop", text);
    EXPECT_FALSE(shell_->Open(dir_ + "/bad.desktop", {})) << text;
  }
}

TEST_F(ShellTest, ShortPathNameIsThePathOfSomethingThatExists) {
  WriteFile(dir_ + "/a file", "");
  // The path comes back unshortened, blank included. Something missing gives an empty string.
  EXPECT_EQ(shell_->ShortPathName(dir_ + "/a file"), dir_ + "/a file");
  EXPECT_EQ(shell_->ShortPathName(dir_), dir_);
  EXPECT_EQ(shell_->ShortPathName(dir_ + "/missing"), "");
  EXPECT_EQ(shell_->ShortPathName(""), "");
}

// The Exec line of desktop entries, expanded for a list of files.
struct ExecCase {
  std::string exec;
  std::vector<std::string> files;
  // One inner list for each program to be started, since a single Exec line can start several.
  std::vector<std::vector<std::string>> expected;  // empty: malformed
};

void PrintTo(const ExecCase& c, std::ostream* os) {
  *os << "Exec=" << c.exec;
}

class ExecLineTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecLineTest, Expands) {
  const ExecCase& c = GetParam();
  // The second argument is the entry's own path, which %k stands for.
  std::optional<DesktopEntry> entry = DesktopEntry::Parse(
      "[Desktop Entry]\nName=Editor\nName[ja]=エディタ\nIcon=accessories-text-editor\nExec=" +
          c.exec + "\n",
      "/usr/share/applications/editor.desktop");
  ASSERT_TRUE(entry);
  // The Japanese locale makes %c give the name from Name[ja] and not the plain one.
  auto runs = ExpandExec(*entry, c.files, "ja_JP.UTF-8");
  if (c.expected.empty()) {
    EXPECT_FALSE(runs) << c.exec;
  } else {
    ASSERT_TRUE(runs) << c.exec;
    EXPECT_EQ(*runs, c.expected) << c.exec;
  }
}

// %f with two files means two runs, %F a single run with both. Escapes are undone in two steps,
// first those of the string value, then those inside quotes: four backslashes become two and then
// one. In the same way \s is a blank before the line is split, so edit\sname gives two words, but
// one when quoted. A file that no code asks for is left out, and the codes of the %d case vanish.
INSTANTIATE_TEST_SUITE_P(
    DesktopEntrySpec, ExecLineTest,
    ::testing::Values(
        ExecCase{"edit %f", {"/a b"}, {{"edit", "/a b"}}}, ExecCase{"edit %f", {}, {{"edit"}}},
        ExecCase{"edit %f", {"/1", "/2"}, {{"edit", "/1"}, {"edit", "/2"}}},
        ExecCase{"edit %F", {"/1", "/2"}, {{"edit", "/1", "/2"}}},
        ExecCase{"edit %U --", {"/1", "/2"}, {{"edit", "/1", "/2", "--"}}},
        ExecCase{"edit %u", {"/x"}, {{"edit", "/x"}}},
        ExecCase{"edit --file=%f", {"/x y"}, {{"edit", "--file=/x y"}}},
        ExecCase{"edit", {"/x"}, {{"edit"}}},
        ExecCase{"\"/opt/my app/edit\" %f", {"/x"}, {{"/opt/my app/edit", "/x"}}},
        ExecCase{R"(sh -c "echo \"\$HOME\" \`x\` \\\\ done")",
                 {},
                 {{"sh", "-c", R"(echo "$HOME" `x` \ done)"}}},
        ExecCase{"edit \"\"", {}, {{"edit", ""}}}, ExecCase{"edit 100%%", {}, {{"edit", "100%"}}},
        ExecCase{"edit %i", {}, {{"edit", "--icon", "accessories-text-editor"}}},
        ExecCase{"edit %c", {}, {{"edit", "エディタ"}}},
        ExecCase{"edit %k", {}, {{"edit", "/usr/share/applications/editor.desktop"}}},
        ExecCase{"edit %d %D %n %N %v %m %z", {"/x"}, {{"edit"}}},
        ExecCase{"\"edit\\sname\" %f", {"/x"}, {{"edit name", "/x"}}},
        ExecCase{"edit\\sname", {}, {{"edit", "name"}}},
        ExecCase{"edit 'single quoted $x' %f", {"/x"}, {{"edit", "single quoted $x", "/x"}}},
        ExecCase{"edit  \t spaced   %f", {"/x"}, {{"edit", "spaced", "/x"}}},
        ExecCase{"edit \"unclosed", {}, {}}, ExecCase{"%f", {}, {}}, ExecCase{"", {}, {}}));

TEST(DesktopEntryTest, ReadsOnlyTheDesktopEntryGroup) {
  auto entry = DesktopEntry::Parse(
      "# comment\n[Other]\nExec=wrong\n[Desktop Entry]\nExec = right\nIcon=first\nIcon=second\n"
      "[Desktop Action new]\nExec=action\n",
      "/x.desktop");
  ASSERT_TRUE(entry);
  // Exec also occurs in the group before and the group after, and neither may count. The blanks
  // around the equals sign are not part of the value.
  EXPECT_EQ(entry->String("Exec"), "right");
  // When a key is repeated, the first value stands.
  EXPECT_EQ(entry->String("Icon"), "first");
}

TEST(DesktopEntryTest, LocaleStringsFallBackFromCountryToLanguageToPlain) {
  auto entry = DesktopEntry::Parse(
      "[Desktop Entry]\nName=Plain\nName[ja]=日本語\nName[pt_BR]=Brasil\nName[sr@latin]=Latin\n",
      "/x.desktop");
  ASSERT_TRUE(entry);
  // The encoding is dropped, then the country: ja_JP.UTF-8 is looked up as ja_JP and then as ja.
  EXPECT_EQ(entry->LocaleString("Name", "ja_JP.UTF-8"), "日本語");
  EXPECT_EQ(entry->LocaleString("Name", "pt_BR.UTF-8"), "Brasil");
  // The country is dropped but the modifier stays, so sr_RS@latin finds sr@latin.
  EXPECT_EQ(entry->LocaleString("Name", "sr_RS@latin"), "Latin");
  EXPECT_EQ(entry->LocaleString("Name", "de_DE"), "Plain");
  EXPECT_EQ(entry->LocaleString("Name", "C"), "Plain");
}

}  // namespace
