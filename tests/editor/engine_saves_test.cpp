// EngineSave on real host files: the file written is the one loaded, through a new file beside
// it; symlinks, hard links, read-only files and directories, devices, a full disk and a file
// changed by another program, each checked on disk afterwards.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/engine_files.h"
#include "editor_fixture.h"

namespace korvan {
namespace {

// One buffer on a drive of its own.
struct SaveRig {
  // The rig has its own drive, so a test can build a new one for each case and compare whole
  // directory listings without leftovers from the case before.
  SaveRig() {
    EngineInitArgs args;
    args.hostKeys = kTestHostKeys;
    EXPECT_EQ(EngineInit(engine, cb, args), 0);
  }
  ~SaveRig() { EngineDone(engine, cb, false); }
  void Type(std::string_view keys) {
    EngineEdit(engine, cb, std::string(keys) + std::string(kDone));
  }
  // Loads `name`, types "new " at its start and saves.
  uint8_t EditAndSave(const std::string& name, bool backup) {
    // Result 0 is a file that was loaded and 1 a name with no file yet; both leave a buffer to
    // type into. Result 2, too large, fails the check.
    EXPECT_LE(EngineLoad(engine, cb, name), 1) << name;
    EngineReset(cb);
    Type("new ");
    return EngineSave(engine, cb, backup);
  }

  TempDrive drive;
  HeadlessHost host;
  Machine machine{host, TestConfig(drive)};
  EditorEngine engine{machine};
  ControlBlock cb;
};

struct stat StatOf(const std::string& path) {
  struct stat st {};
  // The call is lstat, so a symlink is described itself and not its target. If it fails, the
  // zeroed struct is returned and the expectation reports the path.
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(EngineSaves, CaseVariantsBesideTheLoadedFileAreNeverTouched) {
  // README sorts before readme: "readme." finds README, and only README is saved and backed up.
  struct Case {
    std::vector<std::string> files;
    std::string typed;
    std::string loaded;
    std::string backup;
  };
  const Case cases[] = {
      {{"README", "readme"}, "readme.", "README", "README.BAK"},
      {{"ONE.PAS", "One.pas", "one.pas"}, "one", "ONE.PAS", "ONE.BAK"},
  };
  for (const Case& c : cases) {
    SaveRig r;
    TempDrive& here = r.drive;
    // The inodes are noted before the load. A neighbour rewritten as a new file with the same text
    // would pass the comparison of contents but not that of inodes.
    std::vector<ino_t> inodes;
    for (const std::string& f : c.files) {
      here.Write(f, f + "\r\n");
      inodes.push_back(StatOf(here.Path(f)).st_ino);
    }
    ASSERT_EQ(EngineLoad(r.engine, r.cb, c.typed), 0) << c.typed;
    EngineReset(r.cb);
    // No reload takes place between the saves, so the x's add up. After three rounds README begins
    // with xxx, and its backup holds the text of the second save, beginning with xx.
    for (int save = 0; save < 3; ++save) {
      r.Type("x");
      ASSERT_EQ(EngineSave(r.engine, r.cb, true), 0) << c.typed << " save " << save;
    }
    for (size_t i = 0; i < c.files.size(); ++i) {
      const std::string& f = c.files[i];
      if (f == c.loaded) {
        EXPECT_EQ(here.Read(f), "xxx" + f + "\r\n") << f;
        EXPECT_EQ(here.Read(c.backup), "xx" + f + "\r\n") << f;
      } else {
        EXPECT_EQ(here.Read(f), f + "\r\n") << f;
        EXPECT_EQ(StatOf(here.Path(f)).st_ino, inodes[i]) << f;
      }
    }
    EXPECT_EQ(here.List().size(), c.files.size() + 1) << c.typed;  // the backup, nothing else
  }
}

TEST(EngineSaves, PlacesAtTheNameAreWrittenThroughOrRefused) {
  using Step = std::function<void(TempDrive&)>;
  struct Case {
    const char* what;
    // The order for a case is: before, load, reset, afterLoad, typing, save, then the listing and
    // check. What afterLoad does is therefore unknown to the load, and the save has to notice it.
    Step before;     // sets up the drive; the file edited is c.pas
    Step afterLoad;  // changes the drive between the load and the save
    bool backup;
    uint8_t result;
    // The whole listing is compared, so a temporary file left behind fails the case even if the
    // contents are right.
    std::vector<std::string> listed;  // the root's host names afterwards
    Step check;
  };
  // c.pas holding "old" with the mode given, and further files beside it.
  auto old = [](mode_t mode, std::vector<std::pair<std::string, std::string>> more = {}) {
    // The returned step captures by value, because it runs long after this call and its parameters
    // are gone.
    return [mode, more](TempDrive& d) {
      d.Write("c.pas", "old");
      // The mode is set after the writing, since a mode such as 0444 could stop the file from
      // being filled.
      chmod(d.Path("c.pas").c_str(), mode);
      for (auto& [name, text] : more) d.Write(name, text);
    };
  };
  auto hardLinked = [](TempDrive& d) {
    d.Write("c.pas", "old");
    // Both names now share one inode, so neither of them is the original.
    std::filesystem::create_hard_link(d.Path("c.pas"), d.Path("twin.pas"));
  };
  auto reads = [](std::vector<std::pair<std::string, std::string>> files) {
    return [files](TempDrive& d) {
      for (auto& [name, text] : files) EXPECT_EQ(d.Read(name), text) << name;
    };
  };
  Step nothing = [](TempDrive&) {};
  // In the first case c.bak must be made beside C.BAK, which differs from it in case alone, and
  // c.$$$ must not be used as scratch space. Where a backup cannot be replaced, the expected
  // result is 3 and the file itself must stay unwritten.
  const Case cases[] = {
      {"a user's own files with the names a save might take",
       old(0644, {{"c.$$$", "mine"}, {"C.BAK", "variant"}}),
       nothing,
       true,
       0,
       {"C.BAK", "c.$$$", "c.bak", "c.pas"},
       reads({{"c.pas", "new old"}, {"c.bak", "old"}, {"c.$$$", "mine"}, {"C.BAK", "variant"}})},
      {"a symlink: the link stays, its target is saved and backed up beside it",
       [](TempDrive& d) {
         std::filesystem::create_directory(d.Path("real"));
         d.Write("real/Target.Pas", "old");
         // The link is relative and its target lies in another directory under a mixed-case name.
         // The backup has to go beside the target, and its extension follows the case of the old
         // one: Pas gives Bak.
         std::filesystem::create_symlink("real/Target.Pas", d.Path("c.pas"));
       },
       nothing,
       true,
       0,
       {"c.pas", "real"},
       [](TempDrive& d) {
         EXPECT_EQ(std::filesystem::read_symlink(d.Path("c.pas")), "real/Target.Pas");
         EXPECT_EQ(d.List("real"), (std::vector<std::string>{"Target.Bak", "Target.Pas"}));
         EXPECT_EQ(d.Read("real/Target.Pas"), "new old");
         EXPECT_EQ(d.Read("real/Target.Bak"), "old");
       }},
      {"a symlink to a file not there yet is written through",
       [](TempDrive& d) { std::filesystem::create_symlink("made.pas", d.Path("c.pas")); },
       nothing,
       true,
       0,
       {"c.pas", "made.pas"},
       [](TempDrive& d) {
         // The link must not be replaced by a plain file. No backup is listed although one was
         // asked for, as the target had no old text.
         EXPECT_EQ(std::filesystem::read_symlink(d.Path("c.pas")), "made.pas");
         EXPECT_EQ(d.Read("made.pas"), "new");  // a line's trailing blanks go
       }},
      {"hard links stay one file, backed up by copy",
       hardLinked,
       nothing,
       true,
       0,
       {"c.bak", "c.pas", "twin.pas"},
       [](TempDrive& d) {
         // Putting a new file in place of c.pas would give it another inode and leave twin.pas
         // with the old text. The file is written in place instead, and the backup has to be a
         // separate copy, since a further link would change along with it.
         EXPECT_EQ(StatOf(d.Path("c.pas")).st_ino, StatOf(d.Path("twin.pas")).st_ino);
         EXPECT_EQ(d.Read("twin.pas"), "new old");
         EXPECT_EQ(d.Read("c.bak"), "old");
       }},
      {"hard links without a backup leave no copy behind",
       hardLinked,
       nothing,
       false,
       0,
       {"c.pas", "twin.pas"},
       reads({{"twin.pas", "new old"}})},
      {"a read-only file is refused",
       old(0444),
       nothing,
       true,
       1,
       {"c.pas"},
       [](TempDrive& d) {
         EXPECT_EQ(d.Read("c.pas"), "old");
         EXPECT_EQ(StatOf(d.Path("c.pas")).st_mode & 07777, 0444u);
       }},
      {"a read-only backup is kept and refuses the save",
       old(0644, {{"c.bak", "kept"}}),
       [](TempDrive& d) { chmod(d.Path("c.bak").c_str(), 0444); },
       true,
       3,
       {"c.bak", "c.pas"},
       reads({{"c.pas", "old"}, {"c.bak", "kept"}})},
      {"a directory that took the file's place is refused",
       old(0644),
       [](TempDrive& d) {
         // The file loaded is gone and a directory has its name. The file inside it shows
         // afterwards that the directory was neither removed nor emptied.
         std::filesystem::remove(d.Path("c.pas"));
         std::filesystem::create_directory(d.Path("c.pas"));
         d.Write("c.pas/inside", "x");
       },
       true,
       1,
       {"c.pas"},
       [](TempDrive& d) { EXPECT_EQ(d.List("c.pas"), std::vector<std::string>{"inside"}); }},
      {"the file's mode is kept",
       old(0750),
       nothing,
       false,
       0,
       {"c.pas"},
       [](TempDrive& d) { EXPECT_EQ(StatOf(d.Path("c.pas")).st_mode & 07777, 0750u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveRig r;
    TempDrive& here = r.drive;
    c.before(here);
    // The result is not checked, because it differs: the symlink without a target gives 1, the
    // other cases 0.
    EngineLoad(r.engine, r.cb, "c");
    EngineReset(r.cb);
    c.afterLoad(here);
    r.Type("new ");
    EXPECT_EQ(EngineSave(r.engine, r.cb, c.backup), c.result);
    // ModifiedFlag has to agree with the result: cleared after 0, still set after 1 or 3, so that
    // a refused save does not pass for a finished one.
    EXPECT_EQ(r.cb.ModifiedFlag != 0, c.result != 0);
    EXPECT_EQ(here.List(), c.listed);
    c.check(here);
  }
}

TEST(EngineSaves, ReadOnlyDirectoryRefusesTheSaveAndTheBackup) {
  SaveRig r;
  TempDrive& drive = r.drive;
  std::filesystem::create_directory(drive.Path("ro"));
  drive.Write("ro/c.pas", "old");
  // The file can still be written, but its directory takes no new entries. A save that needs a new
  // file beside the old one cannot start, and it must give up with 1 instead of writing over the
  // file directly.
  chmod(drive.Path("ro").c_str(), 0555);
  for (bool backup : {true, false}) {
    EXPECT_EQ(r.EditAndSave("ro\\c", backup), 1);
    EXPECT_EQ(drive.List("ro"), std::vector<std::string>{"c.pas"});
    EXPECT_EQ(drive.Read("ro/c.pas"), "old");
  }
}

TEST(EngineSaves, NameWhoseDirectoryComesLaterIsFoundAtItsFirstSave) {
  SaveRig r;
  // The load finds nothing and the save fails for want of the directory. The typed text stays in
  // the buffer, so the save below needs no second load.
  EXPECT_EQ(r.EditAndSave("later\\c", false), 1);
  std::filesystem::create_directory(r.drive.Path("later"));
  ASSERT_EQ(EngineSave(r.engine, r.cb, false), 0);
  r.drive.Write("later/C.PAS", "variant");  // sorts first: a new look-up would take it
  r.Type("x");
  // The first successful save settled which host file belongs to the buffer. This one must go to
  // the same c.pas, although a search by name would now meet C.PAS first.
  ASSERT_EQ(EngineSave(r.engine, r.cb, false), 0);
  std::string text(reinterpret_cast<const char*>(r.cb.TextRef), r.cb.TextLength);
  EXPECT_EQ(r.drive.Read("later/c.pas"), text);  // a new file: no end mark
  // Without this check the comparison above would also pass if the typing had never reached the
  // buffer.
  EXPECT_NE(text.find('x'), std::string::npos);
  EXPECT_EQ(r.drive.Read("later/C.PAS"), "variant");
}

TEST(EngineSaves, DeviceNamesAreRefusedAndNeverPrinted) {
  SaveRig r;
  TempDrive& drive = r.drive;
  std::filesystem::create_directory(drive.Path("sub"));
  // The names cover small letters, an extension, and a device name below a directory; none of
  // these makes it an ordinary file.
  for (const char* name : {"PRN", "con.txt", "NUL", "AUX", "LPT2", "COM3.PAS", "sub\\lpt1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(r.EditAndSave(name, true), 1);
  }
  // Nothing went to the printer's file either.
  EXPECT_EQ(drive.List(), std::vector<std::string>{"sub"});
  // A host file of a device's name is that file.
  drive.Write("prn.pas", "file");
  // With .PAS added, PRN names a host file that exists, and that file wins over the device. Its
  // text becomes new file.
  EXPECT_EQ(r.EditAndSave("PRN", false), 0);
  EXPECT_NE(drive.Read("prn.pas").find("new "), std::string::npos) << drive.Read("prn.pas");
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"prn.pas", "sub"}));
  // Names that only begin like a device are files.
  EXPECT_EQ(r.EditAndSave("PRNT", false), 0);
  // COM5 is taken as a file while COM3 above is refused, so the number after COM matters too.
  EXPECT_EQ(r.EditAndSave("COM5", false), 0);
  EXPECT_EQ(drive.Read("prnt.pas"), "new");
}

// A small file system of its own where the test may mount one, else a write limit in DOS.
class FullDisk {
 public:
  explicit FullDisk(TempDrive& drive, Machine& m) : dir_(drive.Path("disk")), machine_(m) {
    std::filesystem::create_directory(dir_);
    // Mounting usually needs privileges the test may lack. A failure is no error here: mounted_
    // stays false and Fill falls back on the write limit.
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  // The file system must be unmounted before the drive's directory is removed. The tests declare
  // the disk after the rig, so this destructor runs first.
  ~FullDisk() {
    if (mounted_) umount(dir_.c_str());
  }
  bool Mounted() const { return mounted_; }
  // Leaves `room` bytes free (whole pages on the small file system).
  void Fill(size_t room) {
    if (!mounted_) {
      machine_.dos.SetWriteLimit(static_cast<uint32_t>(room));
      return;
    }
    struct statvfs fs;
    ASSERT_EQ(statvfs(dir_.c_str(), &fs), 0);
    size_t free = fs.f_bavail * fs.f_bsize;
    ASSERT_GE(free, room);
    // The filler takes what is free less the room. With 4 KB pages and two small files on the 64
    // KB disk, 57344 bytes are free; a room of 4096 gives a filler of 53248 bytes. The temporary
    // stream closes at the end of the statement, so the disk is full before the next call.
    std::ofstream(dir_ + "/filler", std::ios::binary) << std::string(free - room, 'f');
  }
  void Free() {
    // Both ways of filling are undone without asking which was used: lifting a limit that was not
    // set and removing a file that is not there do no harm.
    machine_.dos.SetWriteLimit(std::nullopt);
    std::filesystem::remove(dir_ + "/filler");
  }

 private:
  std::string dir_;
  Machine& machine_;
  bool mounted_ = false;
};

TEST(EngineSaves, FullDiskLeavesTheFileAndTheBackupAsTheyWere) {
  SaveRig r;
  TempDrive& drive = r.drive;
  ControlBlock& cb = r.cb;
  FullDisk disk(drive, r.machine);
  drive.Write("disk/c.pas", "precious\r\n");
  drive.Write("disk/c.bak", "older\r\n");
  disk.Fill(4096);
  ASSERT_EQ(EngineLoad(r.engine, cb, "disk\\c"), 0);
  EngineReset(cb);
  std::string text;
  while (text.size() < 6000) text += std::string(58, 'x') + "\r\n";
  // The text is copied straight into the buffer, so ModifiedFlag has to be set by hand. It is 100
  // lines of 60 bytes, 6000 in all, more than the 4096 bytes left by either way of filling.
  std::copy(text.begin(), text.end(), cb.TextRef);
  cb.TextLength = static_cast<uint16_t>(text.size());
  cb.ModifiedFlag = 1;
  EXPECT_EQ(EngineSave(r.engine, cb, true), 2);
  EXPECT_EQ(drive.Read("disk/c.pas"), "precious\r\n");
  EXPECT_EQ(drive.Read("disk/c.bak"), "older\r\n");
  EXPECT_EQ(cb.ModifiedFlag, 1);
  // The filler would appear in the listing, so the space is freed first.
  disk.Free();
  EXPECT_EQ(drive.List("disk"), (std::vector<std::string>{"c.bak", "c.pas"}));
  ASSERT_EQ(EngineSave(r.engine, cb, true), 0);
  EXPECT_EQ(drive.Read("disk/c.bak"), "precious\r\n");
  // The loaded file had CR LF lines, so the buffer's text is written without any conversion and
  // can be compared directly.
  EXPECT_EQ(drive.Read("disk/c.pas"), text);
}

TEST(EngineSaves, FullDiskDuringAWriteInPlacePutsTheOldTextBack) {
  SaveRig r;
  FullDisk disk(r.drive, r.machine);
  // The write has to fail after the copy of the old text has been made, which depends on real free
  // pages.
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
  r.drive.Write("disk/c.pas", "old\r\n");
  // The second link forces the save to write in place, so the old text is at risk as soon as
  // writing begins.
  std::filesystem::create_hard_link(r.drive.Path("disk/c.pas"), r.drive.Path("disk/twin.pas"));
  ASSERT_EQ(EngineLoad(r.engine, r.cb, "disk\\c"), 0);
  EngineReset(r.cb);
  // Room for the new text and the copy of the old one, not for the new text a second time.
  std::string text;
  while (text.size() < 20000) text += std::string(58, 'x') + "\r\n";
  std::copy(text.begin(), text.end(), r.cb.TextRef);
  r.cb.TextLength = static_cast<uint16_t>(text.size());
  r.cb.ModifiedFlag = 1;
  // With 4 KB pages the room is 7 pages. The new text of 20040 bytes takes 5 and the copy of the
  // old text 1, leaving 1. Writing over c.pas needs 4 pages beyond the one it holds, so that step
  // runs out of space.
  disk.Fill(28 * 1024);
  // Result 3 differs from the 2 of the test before, where the disk filled before the file itself
  // was touched.
  EXPECT_EQ(EngineSave(r.engine, r.cb, false), 3);
  EXPECT_EQ(r.drive.Read("disk/c.pas"), "old\r\n");
  EXPECT_EQ(StatOf(r.drive.Path("disk/c.pas")).st_ino,
            StatOf(r.drive.Path("disk/twin.pas")).st_ino);
  disk.Free();
  EXPECT_EQ(r.drive.List("disk"), (std::vector<std::string>{"c.pas", "twin.pas"}));
  ASSERT_EQ(EngineSave(r.engine, r.cb, false), 0);
  EXPECT_EQ(r.drive.Read("disk/twin.pas"), text);
}

TEST(EngineSaves, ChangesOnDiskAreSeenUntilTheNextSave) {
  SaveRig r;
  TempDrive& drive = r.drive;
  ControlBlock& cb = r.cb;
  drive.Write("c.pas", "old");
  ASSERT_EQ(EngineLoad(r.engine, cb, "c"), 0);
  EngineReset(cb);
  EXPECT_FALSE(EngineFileChanged(r.engine, cb));
  // The length changes as well, from 3 bytes to 17, so the two states differ in more than their
  // time stamps.
  drive.Write("c.pas", "changed elsewhere");
  EXPECT_TRUE(EngineFileChanged(r.engine, cb));
  // The save goes through despite the change and overwrites the other text. A caller who wants to
  // warn has to ask EngineFileChanged before saving.
  ASSERT_EQ(EngineSave(r.engine, cb, false), 0);
  EXPECT_FALSE(EngineFileChanged(r.engine, cb));
  std::filesystem::remove(drive.Path("c.pas"));
  drive.Write("c.new", "other inode");
  // The rename puts a different inode under the same name, as programs do that save through a new
  // file.
  std::filesystem::rename(drive.Path("c.new"), drive.Path("c.pas"));
  EXPECT_TRUE(EngineFileChanged(r.engine, cb));

  // A new file: one made by another program in the meantime is a change; none is not.
  EXPECT_EQ(EngineLoad(r.engine, cb, "fresh"), 1);
  EXPECT_FALSE(EngineFileChanged(r.engine, cb));
  drive.Write("fresh.pas", "theirs");
  EXPECT_TRUE(EngineFileChanged(r.engine, cb));
}

}  // namespace
}  // namespace korvan
