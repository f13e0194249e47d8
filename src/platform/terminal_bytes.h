// Small pieces of the terminal writer's output shared by its files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video_memory.h"

namespace korvan {

void AppendNumber(std::string& out, int n);
int Digits(int n);
// The attribute of most of the blanks among `count` cells that an erase can leave (no blink),
// or -1 when they have none.
int MostCommonBlank(const Cell* cells, int count);
// Tells rows of 80 cells apart quickly; equal rows are still compared cell by cell.
uint64_t RowHash(const Cell* row);

}  // namespace korvan
