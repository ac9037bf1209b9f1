/*
 * Maps cursor numbers to handles through one table built on first use. Built-in numbers start as
 * system shapes, and SetCursorSlot stores a colour image under any number. A handle is the address
 * of a std::map entry, which later inserts do not move.
 */
#include "platform/windows/Cursor.h"

#include <map>

namespace kreslio {

namespace {

std::map<TCursor, TCursorHandle>& Slots() {
  static std::map<TCursor, TCursorHandle> Table = {
      {crDefault, {scArrow, nullptr}},  {crArrow, {scArrow, nullptr}},     {crCross, {scCross, nullptr}},
      {crIBeam, {scIBeam, nullptr}},    {crSizeAll, {scSizeAll, nullptr}}, {crSizeNS, {scSizeNS, nullptr}},
      {crSizeWE, {scSizeWE, nullptr}},  {crDrag, {scArrow, nullptr}},      {crNoDrop, {scNo, nullptr}},
      {crHourGlass, {scWait, nullptr}}, {crNo, {scNo, nullptr}},           {crHandPoint, {scHand, nullptr}},
  };
  return Table;
}

} // namespace

HCURSOR CursorForNumber(TCursor Number) {
  auto& Table = Slots();
  auto It = Table.find(Number);
  // An unknown number yields the arrow entry.
  if (It == Table.end())
    return &Table[crArrow];
  return &It->second;
}

void SetCursorSlot(TCursor Number, std::shared_ptr<const TCursorImage> Image) {
  // A built-in number can be overwritten too; the shape is left as the arrow.
  Slots()[Number] = TCursorHandle{scArrow, std::move(Image)};
}

} // namespace kreslio
