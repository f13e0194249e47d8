// The swap facility: before a child program runs, the program's image (the heap arena, from the
// end of the resident part to the top of the heap area) goes out to EMS or to a hidden swap
// file, the memory is the child's while it runs, and the image comes back and is checked whole.
// The swap file is readable by its owner only, and starts with a header naming the process that
// made it, so that one left by a killed run is known for what it is.
// `PrepareSwap`, `SwapExec` and `ReleaseSwap` are used within one external run; the exit step
// that `SwapFacility` registers releases whatever a fatal end leaves held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace korvan {

class Machine;

// The bytes before the image in the swap file.
inline constexpr uint32_t kSwapHeaderBytes = 40;

class SwapFacility {
 public:
  // Registers `ReleaseSwap` as an exit step of `machine`, which must outlive the object's use.
  explicit SwapFacility(Machine& machine);
  ~SwapFacility();
  SwapFacility(const SwapFacility&) = delete;
  SwapFacility& operator=(const SwapFacility&) = delete;

  // Reserves room for the image from the start of the swapped area to `heapEnd` (a linear
  // address, normally the top of the heap area): EMS pages (the size rounded up to whole 16 KB
  // pages) when the driver gives them and a page frame, otherwise the swap file `fileName` on
  // its drive when the free space there is greater than the image. A file that exists at the
  // name is left alone: the swap file is made new under the first free name of `fileName`,
  // NAME.W01 ... NAME.W99. False when neither, or a swap is held already.
  bool PrepareSwap(uint32_t heapEnd, std::string_view fileName);
  // Writes the image out (16 KB EMS pages or 32 KB disk chunks), runs the program, reads the
  // image back, and then acts on a stop asked while the child ran. 0 when the child ran, 1 when the
  // image could not be written out (the child was not run), otherwise the DOS error of the
  // execution. Ends the program with 254 when the swap file cannot be read back whole and 253 when
  // an EMS page cannot be mapped or the image from EMS is not whole.
  uint16_t SwapExec(std::string_view program, std::string_view tail);
  // Gives the EMS pages back, or closes and deletes the swap file.
  void ReleaseSwap();
  // Deletes the swap files under `fileName` and its numbered names that a run of the program
  // which no longer runs left behind (it was killed while a child ran); a file that is not
  // recognisably such a swap file is left alone.
  void RemoveStaleSwapFiles(std::string_view fileName);
  // While a child has the memory (a crash comes as it runs), reads the image back into it;
  // true when the memory holds the program's image, as it does outside SwapExec.
  bool TakeBackImage();

  uint32_t SwapSize() const noexcept;
  bool EmsHeld() const noexcept;
  bool DiskHeld() const noexcept;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace korvan
