// The recovery file's bytes: what is written comes back whole, and a file damaged anywhere, cut
// short or not ours is told apart and never taken.
#include "windows/recovery_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/text_encoding.h"

namespace korvan {
namespace {

RecoveryRecord Sample() {
  RecoveryRecord r;
  r.dosName = "C:\\WORK\\PROG.PAS";
  r.file = {"/home/me/a\\b\nc/prog.pas", true, 2049, 123456, 42, 1700000000123456789};
  r.kind = {true, false, kUtf8Text, true};
  r.writer = {4242, 987654, "0f3c2a1e-0000-4000-8000-123456789abc"};
  r.writtenAt = 1798761600;
  std::string text = "program p;\n\x1a\r\0end.\n";
  r.text.assign(text.begin(), text.end());
  return r;
}

TEST(RecoveryFile, WhatIsWrittenComesBackWhole) {
  RecoveryRecord r = Sample();
  RecoveryRecord back;
  ASSERT_EQ(DecodeRecovery(EncodeRecovery(r), back), RecoveryDecode::kWhole);
  EXPECT_EQ(back.dosName, r.dosName);
  EXPECT_EQ(back.file.path, r.file.path);
  EXPECT_TRUE(back.file.SameAs(r.file));
  EXPECT_EQ(back.kind.lfOnly, r.kind.lfOnly);
  EXPECT_EQ(back.kind.endMark, r.kind.endMark);
  EXPECT_EQ(back.kind.encoding, r.kind.encoding);
  EXPECT_TRUE(back.kind.bom);
  EXPECT_EQ(back.writer.pid, r.writer.pid);
  EXPECT_EQ(back.writer.startTicks, r.writer.startTicks);
  EXPECT_EQ(back.writer.bootId, r.writer.bootId);
  EXPECT_EQ(back.writtenAt, r.writtenAt);
  EXPECT_EQ(back.text, r.text);
  EXPECT_FALSE(back.unnamed);
}

TEST(RecoveryFile, ADamagedOrShortFileIsNeverTaken) {
  const std::vector<uint8_t> whole = EncodeRecovery(Sample());
  // Every byte changed in turn, and every length short of the whole.
  for (size_t i = 0; i < whole.size(); ++i) {
    std::vector<uint8_t> bytes = whole;
    bytes[i] ^= 0x20;
    RecoveryRecord r;
    EXPECT_NE(DecodeRecovery(bytes, r), RecoveryDecode::kWhole) << "byte " << i;
    bytes = whole;
    bytes.resize(i);
    EXPECT_NE(DecodeRecovery(bytes, r), RecoveryDecode::kWhole) << "length " << i;
  }
  std::vector<uint8_t> longer = whole;
  longer.push_back('\n');
  RecoveryRecord r;
  EXPECT_EQ(DecodeRecovery(longer, r), RecoveryDecode::kDamaged);
  // A damaged text still says which file it was for.
  std::vector<uint8_t> bytes = whole;
  bytes[bytes.size() - 20] ^= 1;
  EXPECT_EQ(DecodeRecovery(bytes, r), RecoveryDecode::kDamaged);
  EXPECT_EQ(r.file.path, Sample().file.path);
  EXPECT_TRUE(r.text.empty());
}

TEST(RecoveryFile, OtherFilesAreForeign) {
  for (std::string text : {"", "hello\n", "KORVAN RECOVER", "korvan recovery 1\n"}) {
    RecoveryRecord r;
    EXPECT_EQ(DecodeRecovery(std::vector<uint8_t>(text.begin(), text.end()), r),
              RecoveryDecode::kForeign)
        << text;
  }
}

}  // namespace
}  // namespace korvan
