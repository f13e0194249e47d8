// Writing and reading the recovery file's bytes.
#include "windows/recovery_file.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <string_view>

namespace korvan {
namespace {

// Turns a RecoveryRecord into bytes and back: a signature line, "key value" lines, a blank line,
// the raw text and a checksum trailer. Decoding calls bytes without the signature foreign, and
// bytes whose header, length or checksum does not hold damaged. The text is handed out only when
// everything agrees, while the names are filled in for a damaged file too, as far as they can be
// read. Both directions build the trailer with the same function, so its format cannot differ
// between them.
constexpr std::string_view kSignature = "KORVAN RECOVERY 1\n";
constexpr size_t kTrailerBytes = 6 + 8 + 1;  // "crc32 " eight hex digits and LF

// Header values are one line each: a host path may hold any byte but NUL.
std::string Escape(std::string_view value) {
  // Escaping LF keeps a value on its line, so the first empty line is the header's end. The
  // backslash is doubled so that a real backslash followed by n does not come back as LF.
  std::string out;
  for (char c : value) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      // Both escapes end here: n gives LF, and another character stands for itself. A lone
      // backslash at the end of the value is kept.
      out += value[++i] == 'n' ? '\n' : value[i];
    } else {
      out += value[i];
    }
  }
  return out;
}

// Takes a value only when the whole of it is a number that fits T: a missing key, an empty value,
// "12x" or an overflow gives false.
template <typename T>
bool Number(const std::map<std::string, std::string, std::less<>>& header, std::string_view key,
            T& out) {
  auto it = header.find(key);
  if (it == header.end()) return false;
  const std::string& v = it->second;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
  return error == std::errc() && end == v.data() + v.size();
}

std::string Trailer(std::span<const uint8_t> before) {
  // One byte more than the trailer for snprintf's NUL, which the returned string leaves out. The
  // zero-padded digits keep the length fixed, which the decoder's size check relies on.
  char trailer[kTrailerBytes + 1];
  std::snprintf(trailer, sizeof trailer, "crc32 %08x\n", static_cast<unsigned>(Crc32(before)));
  return trailer;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  // The low byte of crc, mixed with the next input byte, picks the entry that stands for eight
  // single-bit steps. Empty input gives 0, as the two inversions cancel out.
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeRecovery(const RecoveryRecord& r) {
  std::string header(kSignature);
  auto line = [&header](std::string_view key, const std::string& value) {
    header.append(key).append(" ").append(Escape(value)).append("\n");
  };
  line("name", r.dosName);
  line("path", r.file.path);
  line("seen", r.file.seen ? "1" : "0");
  line("device", std::to_string(r.file.device));
  line("inode", std::to_string(r.file.inode));
  line("size", std::to_string(r.file.size));
  line("modified", std::to_string(r.file.modified));
  line("unnamed", r.unnamed ? "1" : "0");
  line("lf-only", r.kind.lfOnly ? "1" : "0");
  line("end-mark", r.kind.endMark ? "1" : "0");
  line("encoding", std::to_string(r.kind.encoding));
  line("bom", r.kind.bom ? "1" : "0");
  line("pid", std::to_string(r.writer.pid));
  line("start", std::to_string(r.writer.startTicks));
  line("boot", r.writer.bootId);
  line("written", std::to_string(r.writtenAt));
  // The text may itself hold blank lines or a trailer's look-alike, so its end is found by this
  // count and not by searching.
  line("length", std::to_string(r.text.size()));
  header += "\n";
  std::vector<uint8_t> out(header.begin(), header.end());
  out.insert(out.end(), r.text.begin(), r.text.end());
  // Taken over signature, header and text together, so a changed header value fails the check as
  // well.
  std::string trailer = Trailer(out);
  out.insert(out.end(), trailer.begin(), trailer.end());
  return out;
}

RecoveryDecode DecodeRecovery(std::span<const uint8_t> bytes, RecoveryRecord& r) {
  r = {};
  std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!all.starts_with(kSignature)) return RecoveryDecode::kForeign;
  // The search begins at the signature's own LF, so a header without any lines is still found to
  // end.
  size_t headerEnd = all.find("\n\n", kSignature.size() - 1);
  if (headerEnd == std::string_view::npos) return RecoveryDecode::kDamaged;
  headerEnd += 2;
  std::map<std::string, std::string, std::less<>> header;
  std::string_view lines = all.substr(kSignature.size(), headerEnd - 1 - kSignature.size());
  while (!lines.empty()) {
    size_t end = lines.find('\n');
    std::string_view text = lines.substr(0, end);
    size_t blank = text.find(' ');
    if (blank != std::string_view::npos) {
      // Only the first blank separates, so values may hold blanks; a key that comes twice keeps
      // its last value.
      header[std::string(text.substr(0, blank))] = Unescape(text.substr(blank + 1));
    }
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
  }
  // What names the file is taken first, so that a damaged file can be reported by its name.
  r.dosName = header["name"];
  // A missing key reads as an empty string here, which leaves the path empty and the flags false.
  r.file.path = header["path"];
  r.unnamed = header["unnamed"] == "1";
  r.file.seen = header["seen"] == "1";
  r.kind.lfOnly = header["lf-only"] == "1";
  r.kind.endMark = header["end-mark"] == "1";
  r.kind.bom = header["bom"] == "1";
  // A file of an encoding this version does not know is loaded as the bytes it holds.
  if (header["encoding"] == "1" || header["encoding"] == "2") {
    r.kind.encoding = static_cast<uint8_t>(header["encoding"][0] - '0');
  }
  r.writer.bootId = header["boot"];
  size_t length = 0;
  // The sizes must add up exactly: a header of 300 bytes and a length of 1000 need a file of 1315.
  // Testing length against the file size first keeps a huge value from overflowing that sum, and
  // the trailer is compared only once the sizes hold, so its slices stay inside the bytes.
  bool whole = Number(header, "device", r.file.device) && Number(header, "inode", r.file.inode) &&
               Number(header, "size", r.file.size) && Number(header, "modified", r.file.modified) &&
               Number(header, "pid", r.writer.pid) &&
               Number(header, "start", r.writer.startTicks) &&
               Number(header, "written", r.writtenAt) && Number(header, "length", length) &&
               !r.file.path.empty() && length <= bytes.size() &&
               bytes.size() - headerEnd == length + kTrailerBytes;
  // The trailer must be exactly the one this text gets.
  whole = whole && all.substr(headerEnd + length) == Trailer(bytes.first(headerEnd + length));
  if (!whole) return RecoveryDecode::kDamaged;
  r.text.assign(bytes.begin() + static_cast<ptrdiff_t>(headerEnd),
                bytes.begin() + static_cast<ptrdiff_t>(headerEnd + length));
  return RecoveryDecode::kWhole;
}

}  // namespace korvan
