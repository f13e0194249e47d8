// The tool name rules and the option entries typed over the Language menu's items.
#include "compiler/option_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "compiler/tool_names.h"
#include "platform/dos_test_fixture.h"
#include "platform/key_codes.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::UiRig;

// A typed tool name passes through two layers here: the string rules that force, keep or strip an
// extension, and the menu entry that applies them, checks the result and stores it in the
// settings. EntryRig plays the user: it queues the keys first and then calls EnterOption, which
// takes them as it runs. The tool name cases each get a new rig, but the heap cases share one, so
// their order matters.
TEST(ToolNames, ExtensionsAreForcedKeptOrStripped) {
  struct Case {
    std::string got, expected;
  } cases[] = {
      {ForceExtension("c:\\src\\prog.pas", ".EXE"), "C:\\SRC\\PROG.EXE"},
      {ForceExtension("PROG", ".EXE"), "PROG.EXE"},
      {ForceExtension(" prog.exe ", ".EXE"), "PROG.EXE"},
      {ForceExtension("C:\\SRC.V2\\TPC", ".EXE"), "C:\\SRC.EXE"},
      {StripExtension("C:\\Work\\Prog.pas"), "C:\\Work\\Prog"},
      {RunnableName("go.bat"), "GO.BAT"},
      {RunnableName("prog"), "PROG.EXE"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

constexpr KeyStroke kCtrlY = 0x1519;

struct EntryRig {
  EntryRig() : rig(UiRig::Config(VideoAdapter::kVga, drive.Root())) {
    rig.settings.LoadDefaults(true, false);
  }
  // Types `text` over the offered one in the entry of `item`.
  void Enter(int item, const std::string& text) {
    // The keys must be queued before EnterOption is called, since the entry runs to its end inside
    // that call. Ctrl+Y goes first so that the new text replaces the offered one.
    rig.host.Keys({kCtrlY});
    rig.host.Type(text + "\r");
    EXPECT_TRUE(EnterOption(rig.ui, item));
  }
  std::string Path(int offset) const { return rig.settings.Path(offset); }
  bool Shows(const std::string& text) const {
    return rig.machine.video.ScreenText().find(text) != std::string::npos;
  }

  // The drive is declared before the rig because members are built in this order and the rig's
  // configuration needs the drive's root.
  TempDrive drive;
  UiRig rig;
};

TEST(OptionEntries, ToolNamesAreCompletedAndTakenOnlyWhenTheyCanRun) {
  namespace so = settings_offset;
  // In a refused case `taken` is the default that must still be there afterwards: "missing" has no
  // file, so TPC.EXE stays.
  struct Case {
    int item, offset;
    std::string typed, taken;
    bool refused;
  } cases[] = {
      {851, so::kCompilerFileName, "mytpc", "C:\\MYTPC.EXE", false},
      {851, so::kCompilerFileName, "missing", "TPC.EXE", true},
      {844, so::kCommandComPath, "command", "C:\\COMMAND.COM", false},
      {844, so::kCommandComPath, "shell.com", "\\COMMAND.COM", true},
      {852, so::kConfigureFileName, "my.txt", "C:\\MY.CFG", false},
      // What the machine runs without a file: the stand-ins and the user's shell.
      {851, so::kCompilerFileName, "tpc", "C:\\TPC.EXE", false},
      {853, so::kDebuggerFileName, "td386", "C:\\TD386.EXE", false},
      {844, so::kCommandComPath, "\\sub\\command.com", "C:\\SUB\\COMMAND.COM", false},
      {844, so::kCommandComPath, "\\nodir\\command.com", "\\COMMAND.COM", true},
      {839, so::kTurboDirectory, "C:\\TP", "C:\\TP", false},
  };
  for (const Case& c : cases) {
    EntryRig e;
    e.drive.Write("mytpc.exe", "");
    e.drive.Write("command.com", "");
    // This file exists and is still refused as the command processor, so existence alone is not
    // enough for that item.
    e.drive.Write("shell.com", "");
    // The directory holds no command.com, yet \sub\command.com is taken while \nodir\command.com
    // is refused: for this name it is the directory that must exist.
    std::filesystem::create_directory(e.drive.Path("sub"));
    if (c.refused) e.rig.host.Then([&e] { e.rig.host.Keys({kKeyEsc}); });
    e.Enter(c.item, c.typed);
    EXPECT_EQ(e.Path(c.offset), c.taken) << c.typed;
  }
}

TEST(OptionEntries, HeapLimitsStayWithinEachOther) {
  EntryRig e;
  // The upper limit comes down from its default of 655360 so that 2000 lies above it.
  e.rig.settings.SetHighHeapLimit(1000);
  // Each row starts from the limits the row before it left: the 500 accepted in the second row is
  // what makes 400 too low in the third.
  struct Case {
    int item;
    std::string typed;
    bool refused;  // the box keeps asking; it is left with Esc
    int32_t low, high;
  } cases[] = {
      {818, "2000", true, 0, 1000},
      {818, "500", false, 500, 1000},
      {819, "400", true, 500, 1000},
      {819, "655360", false, 500, 655360},
  };
  for (const Case& c : cases) {
    e.rig.host.Keys({kCtrlY});
    e.rig.host.Type(c.typed + "\r");
    if (c.refused) e.rig.host.Then([&e] { e.rig.host.Keys({kKeyEsc}); });
    EnterOption(e.rig.ui, c.item);
    EXPECT_EQ(e.rig.settings.LowHeapLimit(), c.low) << c.typed;
    EXPECT_EQ(e.rig.settings.HighHeapLimit(), c.high) << c.typed;
  }
}

}  // namespace
}  // namespace korvan
