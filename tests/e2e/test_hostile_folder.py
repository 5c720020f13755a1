# SPDX-License-Identifier: MIT
"""Folders and files set up against the program, as a careless dotfiles
setup, a folder shared by two users or a hostile folder would be: nothing
but its own plain files is written, the user is told, and no file in the
way can hang the start."""

import os
import shutil
import signal
import stat
import subprocess
import unittest

import harness
from commands_steps import read_message_box


def user_namespaces_work():
    if not shutil.which("unshare"):
        return False
    return subprocess.run(["unshare", "-r", "true"], capture_output=True).returncode == 0


def message_box_of(session, process, bar=None, timeout=20):
    """The box the program shows; its bar has the same title."""
    return harness.wait_until(
        lambda: next((w for w in session.windows_of(process.pid)
                      if w != bar and session.window_info(w)["mapped"]
                      and session.name_of(w) == "Mendle Launch"),
                     None), timeout, what="the program's message box")


@harness.not_on_windows("named pipes, signals and user namespaces are the Linux program's")
class HostileFolder(harness.TestCase):
    def start_second(self, first, command):
        output = open(os.path.join(self.artifacts_dir(), "second-output.txt"), "wb")
        self.addCleanup(output.close)
        second = self.session.start(command, cwd=first.folder, stdout=output,
                                    stderr=subprocess.STDOUT)
        self.addCleanup(harness.stop, second)
        return second

    def test_a_second_copy_ended_while_its_box_is_open_ends_with_one(self):
        first = self.launch(files={"setting.ini": b'"/usr/bin/xterm"\r\n'})
        second = self.start_second(first, [os.path.join(first.folder, harness.PROGRAM)])
        message_box_of(self.session, second)
        second.terminate()
        self.assertEqual(second.wait(10), 1)
        self.assertTrue(first.running())

    @unittest.skipUnless(user_namespaces_work(), "no user namespaces on this system")
    def test_a_lock_file_of_another_user_still_keeps_one_copy(self):
        # The second copy runs as a user the first one's files do not belong
        # to: it may read the lock file, not write it.
        first = self.launch(files={"setting.ini": b'"/usr/bin/xterm"\r\n'})
        second = self.start_second(
            first, ["unshare", "-r", os.path.join(first.folder, harness.PROGRAM)])
        box = message_box_of(self.session, second)
        self.screenshot("other-users-copy")
        self.assertIn("すでに動いています", read_message_box(self.session, box)["text"])
        self.assertEqual([w for w in self.session.windows_of(second.pid)
                          if self.session.window_info(w)["mapped"]], [box])
        self.session.key("Return")
        self.assertEqual(second.wait(10), 1)
        self.assertTrue(first.running())

    def test_named_pipes_for_the_text_files_are_kept_and_the_next_start_says_why(self):
        app = self.launch(start=False)
        os.mkfifo(os.path.join(app.folder, "pipe"))
        os.symlink("pipe", os.path.join(app.folder, "ralo.ini"))
        os.mkfifo(os.path.join(app.folder, "setting.ini"))
        app.start()
        self.screenshot("pipes-for-files")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        for name in ("pipe", "setting.ini"):
            self.assertTrue(stat_is_fifo(os.path.join(app.folder, name)), name)
        self.assertTrue(os.path.islink(os.path.join(app.folder, "ralo.ini")))
        # A session's end waits for nobody: the next start tells.
        os.remove(os.path.join(app.folder, "setting.ini"))
        app.start()
        box = message_box_of(self.session, app.process, app.bar)
        self.screenshot("pipes-told")
        text = read_message_box(self.session, box)["text"]
        self.assertIn(os.path.join(app.folder, "pipe") + " is a named pipe", text)
        self.assertIn("setting.ini", text)

    def test_an_oversized_slot_file_is_told_once_and_kept_byte_for_byte(self):
        app = self.launch(start=False)
        path = os.path.join(app.folder, "setting.ini")
        # 80 MB: values at the start, and more past 64 MiB, where a cut ends.
        with open(path, "wb") as out:
            out.write(b'"/usr/bin/xterm"\r\n')
            out.seek(80_000_000)
            out.write(b'"/the/end"\r\n')
        before = os.stat(path)
        app.start()
        box = message_box_of(self.session, app.process, app.bar)
        self.screenshot("oversized-file")
        text = read_message_box(self.session, box)["text"]
        self.assertIn("大きすぎて", text)
        self.assertIn(path, text)
        self.session.key("Return")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        after = os.stat(path)
        self.assertEqual((after.st_ino, after.st_size, after.st_mtime_ns),
                         (before.st_ino, before.st_size, before.st_mtime_ns))
        with open(path, "rb") as kept:
            self.assertEqual(kept.read(18), b'"/usr/bin/xterm"\r\n')
            kept.seek(80_000_000)
            self.assertEqual(kept.read(), b'"/the/end"\r\n')

    def test_without_a_lock_the_user_is_told_and_nothing_is_written(self):
        app = self.launch(files={"setting.ini": b'"/usr/bin/xterm"\r\n'}, start=False)
        os.mkdir(os.path.join(app.folder, "mendle-launch.lock"))
        # The box comes before the bar, and bears the same name.
        app.start()
        box = app.bar
        self.screenshot("no-lock")
        self.assertIn("保存されません", read_message_box(self.session, box)["text"])
        self.session.key("Return")
        harness.wait_until(lambda: app.window(harness.MESSAGE_NAME), 20, what="the message window")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("setting.ini"), b'"/usr/bin/xterm"\r\n')
        self.assertFalse(app.exists("ralo.ini"))
        self.assertFalse(app.exists("mendle-launch.unsaved"))

    def test_a_named_pipe_listed_as_a_font_does_not_hang_the_start(self):
        face = subprocess.run(["fc-match", "-f", "%{file}", "IPAGothic"], capture_output=True,
                              text=True).stdout
        if not face.endswith((".ttf", ".otf", ".ttc")) or not os.path.isfile(face):
            self.skipTest("no outline face to list")
        app = self.launch(start=False)
        fonts = os.path.join(os.path.dirname(app.folder), "fonts")
        os.makedirs(fonts)
        listed = os.path.join(fonts, "listed" + os.path.splitext(face)[1])
        shutil.copyfile(face, listed)
        config = os.path.join(os.path.dirname(app.folder), "fonts.conf")
        with open(config, "w") as out:
            out.write(f'<?xml version="1.0"?>\n<fontconfig><dir>{fonts}</dir>'
                      f'<cachedir>{fonts}-cache</cachedir></fontconfig>\n')
        env = {"FONTCONFIG_FILE": config}
        subprocess.run(["fc-cache", fonts], env=dict(os.environ, **env), check=True,
                       capture_output=True)
        # The font becomes a pipe, and the folder keeps its time, so the
        # cache still lists the file.
        times = os.stat(fonts)
        os.remove(listed)
        os.mkfifo(listed)
        os.utime(fonts, ns=(times.st_atime_ns, times.st_mtime_ns))
        listing = subprocess.run(["fc-list", "--format", "%{file}\n"], env=dict(os.environ, **env),
                                 capture_output=True, text=True).stdout
        self.assertIn(listed, listing)
        app.start(timeout=30, env=env)
        self.screenshot("pipe-as-font")
        self.assertTrue(app.running())


def private_mounts_work():
    if not shutil.which("unshare"):
        return False
    probe = subprocess.run(["unshare", "-rm", "sh", "-c", "mount -t tmpfs -o size=64k none /mnt"],
                           capture_output=True)
    return probe.returncode == 0


@harness.not_on_windows("the full disk is a Linux mount")
@unittest.skipUnless(private_mounts_work(), "no private mount namespace on this system")
class FullDisk(harness.TestCase):
    def test_a_group_image_that_does_not_fit_is_told_and_the_text_files_are_saved(self):
        # The program's folder is read-only, so the settings go to the
        # user's folder, a disk with room for the text files but not for
        # the 92 kB image of a group.
        app = self.launch({"setting.ini": b'"/usr/bin/xterm"\r\n'}, start=False)
        home = os.path.join(os.path.dirname(app.folder), "home")
        own = os.path.join(home, ".config", "mendle-launch")
        kept = os.path.join(os.path.dirname(app.folder), "kept")
        os.makedirs(own)
        os.makedirs(kept)
        script = (f'mount --bind "{app.folder}" "{app.folder}" && '
                  f'mount -o remount,bind,ro "{app.folder}" && '
                  f'mount -t tmpfs -o size=64k none "{own}" && '
                  f'"{app.folder}/mendle-launch"; echo $? > "{kept}/status"; '
                  f'cp -a "{own}/." "{kept}/"')
        env = dict(self.session.env, HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        output = open(os.path.join(self.artifacts_dir(), "program-output.txt"), "wb")
        self.addCleanup(output.close)
        shell = self.session.start(["unshare", "-rm", "sh", "-c", script], cwd=app.folder, env=env,
                                   stdout=output, stderr=subprocess.STDOUT)
        self.addCleanup(harness.stop, shell)

        def program_pid():
            with open(f"/proc/{shell.pid}/task/{shell.pid}/children") as children:
                found = children.read().split()
            return int(found[0]) if found else None

        program = harness.wait_until(program_pid, 20, what="the program under the shell")
        x = self.session
        harness.wait_until(lambda: any(x.name_of(w) == harness.BAR_NAME and x.window_info(w)["mapped"]
                                       for w in x.windows_of(program)), 20, what="the bar")
        self.screenshot("full-disk-start")
        os.kill(program, signal.SIGTERM)
        self.assertEqual(shell.wait(20), 0)
        with open(os.path.join(kept, "status")) as status:
            self.assertEqual(status.read().strip(), "0")
        # The text files were saved, the image was not, and the note for
        # the next start says which and why.
        with open(os.path.join(kept, "setting.ini"), "rb") as slots:
            self.assertEqual(slots.read(), b'"/usr/bin/xterm"\r\n' + b'""\r\n' * 152)
        self.assertTrue(os.path.exists(os.path.join(kept, "ralo.ini")))
        self.assertFalse(os.path.exists(os.path.join(kept, "0.bmp")))
        with open(os.path.join(kept, "mendle-launch.unsaved"), encoding="utf-8") as note:
            text = note.read()
        self.assertIn(os.path.join(own, "0.bmp") + ": No space left on device", text)
        self.assertNotIn("setting.ini", text)


def stat_is_fifo(path):
    return stat.S_ISFIFO(os.lstat(path).st_mode)


if __name__ == "__main__":
    harness.main()
