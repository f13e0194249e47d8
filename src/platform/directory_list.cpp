// The directory file picker. The names shown live in one heap block for as long as the list is
// up, so a full heap is a result the caller reports.
#include "platform/directory_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dos_names.h"
#include "platform/machine.h"

namespace korvan {
namespace {

// One name in the heap block: attribute byte, length byte, the characters. A DOS name of the
// host may be long; every one that matches is listed.
constexpr uint32_t kRecordHead = 2;
// The record stores the length in one byte, so a longer name could not be described and is left
// out of the list.
constexpr size_t kNameMax = 255;

struct Entry {
  std::string name;
  bool directory = false;
};

// Turns DOS error codes into the list's outcomes: 3 and 15 are a missing path or drive, 2 and 18
// mean no file was found. Other codes pass through only when they lie above kListNoMemory and
// otherwise become 255, so a raw error can't be mistaken for one of the list's own results.
int OutcomeOfDosError(uint16_t error) {
  switch (error) {
    case kDosOk:
      return kListChosen;
    case 3:
    case 15:
      return kListPathNotFound;
    case 2:
    case 18:
      return kListNoMatch;
    default:
      return error > kListNoMemory ? error : 255;
  }
}

// Files matching the pattern, then (when asked) every subdirectory but ".".
uint16_t ReadEntries(Dos& dos, const std::string& dir, const std::string& pattern, bool directories,
                     std::vector<Entry>& entries) {
  DosFind find;
  uint16_t error = dos.FindFirst(dir + pattern, 0, find);
  // Only a bad path or drive ends the reading here. A pattern that matches no file goes on, since
  // there may still be subdirectories to show.
  if (error == 3 || error == 15) return error;
  for (; error == kDosOk; error = dos.FindNext(find)) {
    if ((find.found.attributes & (kDosDirectory | kDosVolume)) != 0) continue;
    if (find.found.name.size() <= kNameMax) entries.push_back({find.found.name, false});
  }
  if (!directories) return kDosOk;
  // Asking for directories also returns ordinary files, so each entry's attribute is checked
  // again. The entry ".." is kept, as it is the way up. Whatever error ends this scan, the entries
  // read so far stand.
  for (error = dos.FindFirst(dir + "*.*", kDosDirectory, find); error == kDosOk;
       error = dos.FindNext(find)) {
    const std::string& name = find.found.name;
    if ((find.found.attributes & kDosDirectory) == 0 || name == ".") continue;
    if (name.size() <= kNameMax) entries.push_back({name, true});
  }
  return kDosOk;
}

std::string ParentOf(const std::string& dir) {
  // "C:\A\B\" -> "C:\A\"; a root stays.
  size_t end = dir.size() - 1;
  // The search starts before the closing backslash, so it finds the one that ends the parent. In
  // "C:\" nothing is left to find.
  size_t slash = dir.rfind('\\', end - 1);
  return slash == std::string::npos ? dir : dir.substr(0, slash + 1);
}

}  // namespace

// A mask without wildcards can be settled without a list: a missing file is reported as new, an
// existing one is chosen outright, and a directory is listed with "*.*". With a list up, picking a
// subdirectory reads that one and shows the list again, until a file is picked, the list is left
// or an error occurs.
DirectoryListResult DirectoryList(Machine& machine, const DirectoryListRequest& request) {
  Dos& dos = machine.dos;
  std::string full;
  if (uint16_t error = dos.FullPath(request.mask, full); error != kDosOk) {
    return {OutcomeOfDosError(error), {}};
  }
  size_t slash = full.rfind('\\');
  std::string dir = full.substr(0, slash + 1), pattern = full.substr(slash + 1);
  if (!HasWildcards(pattern)) {
    uint8_t attributes = 0;
    uint16_t error = dos.GetAttributes(full, attributes);
    if (error == 2) return {kListNewFile, {}};
    if (error != kDosOk) return {OutcomeOfDosError(error), {}};
    if ((attributes & kDosDirectory) == 0) return {kListChosen, full};
    dir = full + "\\";
    pattern = "*.*";
  }
  const bool directories = (request.attributes & kDosDirectory) != 0;
  PickListLayout layout{request.top,
                        request.left,
                        request.bottom,
                        request.right,
                        request.columns,
                        FrameStyle::kSingle,
                        {}};
  PickListColors colors{request.colors[0], request.colors[1], request.colors[2], request.colors[3]};
  for (bool first = true;; first = false) {
    std::vector<Entry> entries;
    if (uint16_t error = ReadEntries(dos, dir, pattern, directories, entries); error != kDosOk) {
      return {OutcomeOfDosError(error), {}};
    }
    bool onlyParent = entries.empty() || (entries.size() == 1 && entries[0].name == "..");
    // This ends the call on the first pass only. Once the user has moved into a directory, an
    // empty one is still shown so that ".." can lead back out.
    if (first && onlyParent) return {kListNoMatch, {}};

    auto count = static_cast<uint32_t>(entries.size());
    // Records vary in length, so their starts are kept here: "A.C" takes 2 + 3 bytes, and the
    // record after it begins at 5.
    std::vector<uint32_t> offsets;
    uint32_t bytes = 0;
    for (const Entry& e : entries) {
      offsets.push_back(bytes);
      bytes += kRecordHead + static_cast<uint32_t>(e.name.size());
    }
    // At least one byte is requested even for an empty list, so the request is never for zero
    // bytes.
    uint8_t* block = machine.heap.Allocate(std::max(bytes, 1u));
    if (block == nullptr) return {kListNoMemory, {}};
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t* record = block + offsets[i];
      record[0] = entries[i].directory ? kDosDirectory : 0;
      record[1] = static_cast<uint8_t>(entries[i].name.size());
      std::memcpy(record + kRecordHead, entries[i].name.data(), entries[i].name.size());
    }
    // Both helpers read the heap block directly and are valid only until it is freed; nameAt
    // returns a copy that outlives it.
    auto nameAt = [block, &offsets](int i) {
      const uint8_t* record = block + offsets[static_cast<size_t>(i)];
      return std::string(reinterpret_cast<const char*>(record + kRecordHead), record[1]);
    };
    auto isDirectory = [block, &offsets](int i) {
      return (block[offsets[static_cast<size_t>(i)]] & kDosDirectory) != 0;
    };
    layout.title = " " + dir + pattern + " ";
    int chosen = PickFromList(machine.video, machine.keyboard, machine.heap, layout, colors,
                              static_cast<int>(count),
                              [&](int i) { return nameAt(i) + (isDirectory(i) ? "\\" : ""); });
    DirectoryListResult result;
    bool again = false;
    // Any other negative choice falls through all the branches and returns the result as it was
    // constructed.
    if (chosen == kPickNoMemory) {
      result.outcome = kListNoMemory;
    } else if (chosen >= 0 && isDirectory(chosen)) {
      std::string name = nameAt(chosen);
      // The directory keeps its closing backslash either way, which ParentOf and the joining of
      // names rely on.
      dir = name == ".." ? ParentOf(dir) : dir + name + "\\";
      again = true;
    } else if (chosen >= 0) {
      result.name = dir + nameAt(chosen);
    }
    // Freed on every pass, before the return or the next directory's block, so moving through
    // directories doesn't pile up blocks.
    machine.heap.Free(block);
    if (!again) return result;
  }
}

}  // namespace korvan
