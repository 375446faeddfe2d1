#!/usr/bin/python3
"""The package's layout, checked without root.

The build's install rules lay the tree out under a temporary DESTDIR with the
package's prefix (/usr), as CPack does before it packs. The checks: the
program folder holds the programs and the shipped data lie in /usr/share;
the programs find both through their links on the PATH, and a lab's folder
holding only its own files is served by the installed data; nothing the lab
writes is shipped; lintian's override covers only the unknowns' data files;
the menu entries and manual pages are valid; and the maintainer scripts, run
against the tree through
DPKG_ROOT, make users/ and orvanto.ini at install and never take what a user
wrote at upgrade, removal or purge.
"""

import argparse
import configparser
import fnmatch
import gzip
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ARGS = None
PROGRAMS = ("orvantos", "ovsetup", "ovallocate")
FOLDER = "usr/lib/orvanto"
DATA = "usr/share/orvanto"


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


class Installed(unittest.TestCase):
    """One install tree for every check; the scripts' checks copy what they change."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="orv-package-")
        cls.root = os.path.join(cls.tmp.name, "root")
        env = dict(os.environ, DESTDIR=cls.root)
        done = run(["cmake", "--install", ARGS.build, "--prefix", "/usr"], env=env)
        if done.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + done.stdout + done.stderr)
        cls.folder = os.path.join(cls.root, FOLDER)
        cls.data = os.path.join(cls.root, DATA)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, relative):
        return os.path.join(self.root, relative)

    # -- the program folder -------------------------------------------------

    def test_program_folder_holds_the_programs_and_the_data_lie_apart(self):
        for prog in PROGRAMS:
            p = os.path.join(self.folder, prog)
            self.assertTrue(os.path.isfile(p) and os.access(p, os.X_OK), prog)
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(PROGRAMS + ("orvanto.ini", "users")),
                         "the programs and the lab's links only")
        for sub, ext in (("unks", ".txt"), ("gifs", ".gif")):
            shipped = sorted(f for f in os.listdir(os.path.join(ARGS.source, "data", sub)) if f.endswith(ext))
            self.assertTrue(shipped, sub)
            self.assertEqual(sorted(os.listdir(os.path.join(self.data, sub))), shipped, sub)
        with open(os.path.join(ARGS.build, "orvanto", "orvantor.hlp"), "rb") as built, \
                open(os.path.join(self.data, "orvantor.hlp"), "rb") as installed:
            self.assertEqual(installed.read(), built.read())

    def test_nothing_but_programs_and_links_under_usr_lib(self):
        # Architecture-independent data belong in /usr/share (lintian's
        # image-file-in-usr-lib, and Debian's file system layout).
        for top, _, files in os.walk(self.path("usr/lib")):
            for name in files:
                p = os.path.join(top, name)
                if os.path.islink(p):
                    continue
                with open(p, "rb") as f:
                    self.assertEqual(f.read(4), b"\x7fELF", os.path.relpath(p, self.root))

    def test_the_lintian_override_names_exactly_the_unknowns_data_files(self):
        # Lintian takes any .txt file outside /usr/share/doc for documentation;
        # the override says the unknowns' data files are not. It must cover
        # each of them and nothing else the package holds.
        with open(self.path("usr/share/lintian/overrides/orvanto")) as f:
            lines = [line.strip() for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual(len(lines), 1, lines)
        m = re.fullmatch(r"orvanto: package-contains-documentation-outside-usr-share-doc \[(\S+)\]", lines[0])
        self.assertTrue(m, lines[0])
        everything = [os.path.relpath(os.path.join(top, name), self.root)
                      for top, _, files in os.walk(self.root) for name in files]
        covered = sorted(p for p in everything if fnmatch.fnmatchcase(p, m.group(1)))
        unknowns = sorted("usr/share/orvanto/unks/" + f for f in os.listdir(os.path.join(self.data, "unks")))
        self.assertEqual(covered, unknowns)

    def test_what_the_lab_writes_is_a_link_never_shipped(self):
        for name, target in (("users", "/var/lib/orvanto/users"), ("orvanto.ini", "/etc/orvanto/orvanto.ini")):
            p = os.path.join(self.folder, name)
            self.assertTrue(os.path.islink(p), name)
            self.assertEqual(os.readlink(p), target, name)
        for top in ("etc", "var", "opt"):
            self.assertFalse(os.path.lexists(self.path(top)), top + " must hold nothing of the package")

    def test_settings_shipped_are_the_programs_defaults(self):
        # The file is dated and its data line drawn at random each time it is
        # written: what it says is read back by a program of the package.
        with tempfile.TemporaryDirectory() as d:
            done = run([ARGS.defaultconfig, d])
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(d, "orvanto.ini"), "rb") as f:
                defaults = f.read().split(b"\r\n")
        with open(self.path("usr/share/orvanto/orvanto.ini"), "rb") as f:
            shipped = f.read().split(b"\r\n")
        self.assertEqual(shipped[:2], defaults[:2])
        self.assertEqual([len(line) for line in shipped], [len(line) for line in defaults])
        with tempfile.TemporaryDirectory() as home:
            shutil.copy(self.path("usr/share/orvanto/orvanto.ini"), home)
            done = run([os.path.join(self.folder, "ovallocate"), "--unknowns", "05", os.path.join(home, "a.ovg")],
                       env=dict(os.environ, ORVANTO_HOME=home))
            self.assertEqual(done.returncode, 0, done.stderr)
            # By default Orvanto chooses the unknowns, so the list is not followed.
            self.assertIn("has Orvanto choose the unknowns", done.stderr)

    def test_programs_on_the_path_find_the_folder_through_their_link(self):
        for prog in PROGRAMS:
            link = self.path("usr/bin/" + prog)
            self.assertTrue(os.path.islink(link), prog)
            self.assertFalse(os.path.isabs(os.readlink(link)), prog + ": a link inside /usr is relative")
            self.assertEqual(os.path.realpath(link), os.path.realpath(os.path.join(self.folder, prog)))
        env = {k: v for k, v in os.environ.items() if k != "ORVANTO_HOME"}
        with tempfile.TemporaryDirectory() as d:
            made = os.path.join(d, "ada.ovg")
            done = run([self.path("usr/bin/ovallocate"), "--unknowns", "05,12", made], env=env)
            # The unknowns were found in the installed data beside the
            # programs; the program folder's settings link leads nowhere in
            # this tree (into /etc/orvanto, which only the maintainer scripts
            # make), which the warning names.
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertTrue(os.path.isfile(made))
            self.assertIn(os.path.join(os.path.realpath(self.folder), "orvanto.ini") + " cannot be read here",
                          done.stderr)

    def test_a_lab_folder_reads_the_installed_data_unless_it_holds_its_own(self):
        env = {k: v for k, v in os.environ.items() if k != "ORVANTO_HOME"}
        ovallocate = self.path("usr/bin/ovallocate")
        with tempfile.TemporaryDirectory() as lab:
            shutil.copy(self.path("usr/share/orvanto/orvanto.ini"), lab)
            os.mkdir(os.path.join(lab, "users"), 0o1777)
            done = run([ovallocate, "--unknowns", "05,12,33", os.path.join(lab, "users", "ada.ovg")],
                       env=dict(env, ORVANTO_HOME=lab))
            self.assertEqual(done.returncode, 0, done.stderr)
            done = run([ovallocate, "--show", os.path.join(lab, "users", "ada.ovg")], env=dict(env, ORVANTO_HOME=lab))
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("Current unknown: 5\n", done.stdout)
            self.assertEqual(sorted(os.listdir(lab)), ["orvanto.ini", "users"], "nothing is copied into the folder")
            # A folder that keeps its own unks/ is read alone: an unknown it
            # lacks is refused, naming its file there.
            os.mkdir(os.path.join(lab, "unks"))
            done = run([ovallocate, "--unknowns", "05", os.path.join(lab, "users", "bob.ovg")],
                       env=dict(env, ORVANTO_HOME=lab))
            self.assertEqual(done.returncode, 1)
            self.assertIn(os.path.join(lab, "unks", "ovunk"), done.stderr)
            self.assertFalse(os.path.exists(os.path.join(lab, "users", "bob.ovg")))

    # -- menu entries and manual pages -------------------------------------

    def test_desktop_entries_are_valid_and_lead_to_installed_programs(self):
        if not shutil.which("desktop-file-validate"):
            self.skipTest("desktop-file-validate is not installed (desktop-file-utils)")
        for prog, icon in (("orvantos", "orvanto"), ("ovsetup", "orvanto-setup")):
            entry = self.path("usr/share/applications/%s.desktop" % prog)
            done = run(["desktop-file-validate", entry])
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            self.assertEqual(done.stdout + done.stderr, "", prog)
            parser = configparser.ConfigParser(interpolation=None)
            parser.optionxform = str
            parser.read(entry)
            e = parser["Desktop Entry"]
            self.assertEqual(e["Exec"].split()[0], prog)
            self.assertTrue(os.path.islink(self.path("usr/bin/" + e["Exec"].split()[0])))
            self.assertEqual(e["Icon"], icon)
            self.assertLessEqual({"Education", "Chemistry"}, set(filter(None, e["Categories"].split(";"))))
            svg = self.path("usr/share/icons/hicolor/scalable/apps/%s.svg" % icon)
            self.assertEqual(ET.parse(svg).getroot().tag, "{http://www.w3.org/2000/svg}svg", svg)

    def test_manual_pages_read_without_warnings_and_say_what_they_must(self):
        if not (shutil.which("man") and shutil.which("lexgrog")):
            self.skipTest("man and lexgrog are not installed (man-db)")
        for prog in PROGRAMS:
            page = self.path("usr/share/man/man1/%s.1.gz" % prog)
            done = run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=dict(os.environ, MANWIDTH="80",
                                                                                     LC_ALL="C.UTF-8"))
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stderr, "", prog)
            whatis = run(["lexgrog", page])
            self.assertEqual(whatis.returncode, 0, whatis.stdout)
            self.assertIn('"%s - ' % prog, whatis.stdout)
            text = re.sub(r"\s+", " ", done.stdout)
            for needed in ("SYNOPSIS", "ORVANTO_HOME", "ORVANTO_PRINT_PDF", "FILES", "EXIT STATUS"):
                self.assertIn(needed, text, prog)

    def test_changelog_names_this_version(self):
        with gzip.open(self.path("usr/share/doc/orvanto/changelog.gz"), "rt") as f:
            first = f.readline()
        self.assertRegex(first, r"^orvanto \(%s\) " % re.escape(ARGS.version))
        self.assertTrue(os.path.isfile(self.path("usr/share/doc/orvanto/copyright")))

    # -- the maintainer scripts --------------------------------------------

    def script(self, root, name, *args):
        script = os.path.join(ARGS.source, "packaging", "postinst") if name == "postinst" else ARGS.postrm
        done = run(["sh", script] + list(args), env=dict(os.environ, DPKG_ROOT=root))
        self.assertEqual(done.returncode, 0, "%s %s: %s" % (name, " ".join(args), done.stderr))
        return done.stdout

    def scratch_root(self):
        """A root of its own: what the scripts need of the installed tree."""
        d = tempfile.mkdtemp(prefix="root-", dir=self.tmp.name)
        os.makedirs(os.path.join(d, "usr/share/orvanto"))
        shutil.copy(self.path("usr/share/orvanto/orvanto.ini"), os.path.join(d, "usr/share/orvanto"))
        os.makedirs(os.path.join(d, "var/lib"))
        os.makedirs(os.path.join(d, "etc"))
        return d

    def test_install_makes_a_sticky_users_folder_and_the_default_settings(self):
        root = self.scratch_root()
        self.script(root, "postinst", "configure")
        users = os.path.join(root, "var/lib/orvanto/users")
        self.assertTrue(os.path.isdir(users) and not os.path.islink(users))
        self.assertEqual(stat.S_IMODE(os.lstat(users).st_mode), 0o1777)
        ini = os.path.join(root, "etc/orvanto/orvanto.ini")
        self.assertEqual(stat.S_IMODE(os.lstat(ini).st_mode), 0o644)
        with open(ini, "rb") as a, open(self.path("usr/share/orvanto/orvanto.ini"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        self.assertEqual(sorted(os.listdir(os.path.join(root, "etc/orvanto"))), ["orvanto.ini"])

    def test_what_users_wrote_outlives_upgrade_removal_and_purge(self):
        root = self.scratch_root()
        self.script(root, "postinst", "configure")
        users = os.path.join(root, "var/lib/orvanto/users")
        ini = os.path.join(root, "etc/orvanto/orvanto.ini")
        written = {"ada.ovg": b"student's work\r\n", ".ada.ovg.lock": b"mark\n", "ada.err": b"report\r\n",
                   "ada-kept-20261212-101500.ovg": b"kept work\r\n"}
        for name, data in written.items():
            with open(os.path.join(users, name), "wb") as f:
                f.write(data)
        with open(ini, "ab") as f:
            f.write(b"the instructor's change\r\n")
        with open(ini, "rb") as f:
            settings = f.read()

        def unchanged(step):
            self.assertEqual(stat.S_IMODE(os.lstat(users).st_mode), 0o1777, step)
            for name, data in written.items():
                with open(os.path.join(users, name), "rb") as f:
                    self.assertEqual(f.read(), data, "%s: %s" % (step, name))
            with open(ini, "rb") as f:
                self.assertEqual(f.read(), settings, step)

        self.script(root, "postrm", "upgrade", "4.4.0")
        self.script(root, "postinst", "configure", "4.4.0")
        unchanged("upgrade")
        self.script(root, "postrm", "remove")
        unchanged("remove")
        said = self.script(root, "postrm", "purge")
        unchanged("purge")
        self.assertIn("/etc/orvanto/orvanto.ini is kept", said)
        self.assertIn("/var/lib/orvanto/users is kept", said)

    def test_purge_takes_only_what_holds_nothing_of_anyones(self):
        root = self.scratch_root()
        self.script(root, "postinst", "configure")
        self.script(root, "postrm", "remove")
        self.script(root, "postrm", "purge")
        self.assertEqual(os.listdir(os.path.join(root, "var/lib")), [])
        self.assertEqual(os.listdir(os.path.join(root, "etc")), [])

    def test_what_the_lab_put_in_place_is_left_as_it_is(self):
        root = self.scratch_root()
        share = os.path.join(root, "srv/share/users")
        os.makedirs(share)
        os.makedirs(os.path.join(root, "var/lib/orvanto"))
        os.symlink(share, os.path.join(root, "var/lib/orvanto/users"))
        os.makedirs(os.path.join(root, "etc/orvanto"))
        os.symlink("/srv/share/orvanto.ini", os.path.join(root, "etc/orvanto/orvanto.ini"))  # leads nowhere here
        mode = os.stat(share).st_mode
        self.script(root, "postinst", "configure")
        self.assertEqual(os.readlink(os.path.join(root, "var/lib/orvanto/users")), share)
        self.assertEqual(os.stat(share).st_mode, mode)
        self.assertEqual(os.readlink(os.path.join(root, "etc/orvanto/orvanto.ini")), "/srv/share/orvanto.ini")
        self.script(root, "postrm", "purge")
        self.assertTrue(os.path.islink(os.path.join(root, "var/lib/orvanto/users")))
        self.assertTrue(os.path.islink(os.path.join(root, "etc/orvanto/orvanto.ini")))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("build", "source", "version", "defaultconfig", "postrm"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
