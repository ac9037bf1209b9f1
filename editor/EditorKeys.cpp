// The editor's keyboard: the cursor, its keys and inserting at it.
//
//   key                              action (each change one undo step)
//   Up, Down / Home, End             cursor through the places in reading order
//   Left / Right                     step the cursor block's number as its arrows
//   typed - / typed +                the same (main keys and numeric pad alike)
//   typed digits                     type the number (the nearest allowed value)
//   Enter                            the parameter popup of the cursor block
//   Delete                           remove the cursor block
//   Ctrl+Up, Ctrl+Down               move the cursor block one place

#include <algorithm>
#include <cmath>

#include "editor/Editor.h"
#include "editor/EditorCursor.h"
#include "editor/FocusFrame.h"
#include "model/Body.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "model/Parameters.h"

namespace kreslio {

namespace {

constexpr uint16_t KeyNumpad0 = 0x60;
constexpr uint16_t KeyNumpad9 = 0x69;
// Typed numbers longer than this start again with the last digit.
constexpr int32_t TypedLimit = 10000;

// The stored value nearest to a typed number of a parameter kind.
int32_t NearestValue(uint8_t Kind, int32_t Typed) {
  switch (Kind) {
  case pkAngle:
    return static_cast<int32_t>(std::lround(std::min(Typed, 360) / 45.0)) & 7;
  case pkColor:
    return std::clamp(Typed, 0, PaletteSize - 1);
  default:
    return Typed; // the kind's own rule clamps it
  }
}

} // namespace

TSyntax* TEditor::Cursor() {
  if (!FRoot)
    return nullptr;
  const std::vector<TSyntax*> Places = CursorPlaces(FRoot);
  if (std::find(Places.begin(), Places.end(), FCursor) != Places.end())
    return FCursor;
  // An empty body that has got blocks: its first one.
  if (FCursor && FindNode(FRoot, FCursor))
    if (auto* B = dynamic_cast<TBody*>(FCursor); B && B->Count() > 0) {
      FCursor = B->Item(0);
      return FCursor;
    }
  FCursorOrdinal = std::min(FCursorOrdinal, Places.size() - 1);
  FCursor = Places[FCursorOrdinal];
  return FCursor;
}

void TEditor::SetCursor(TSyntax* Place) {
  const std::vector<TSyntax*> Places = CursorPlaces(FRoot);
  const auto It = std::find(Places.begin(), Places.end(), Place);
  if (It == Places.end())
    return;
  FCursorOrdinal = static_cast<size_t>(It - Places.begin());
  if (FCursor != Place) {
    FCursor = Place;
    Invalidate();
  }
  if (FCursorShown)
    ScrollIntoView(Place);
}

void TEditor::SetCursorShown(bool Shown) {
  if (Shown == FCursorShown)
    return;
  FCursorShown = Shown;
  if (Shown && Cursor())
    ScrollIntoView(Cursor());
  Invalidate();
}

void TEditor::PaintCursor(TCanvas& C) {
  if (!FCursorShown)
    return;
  if (const TSyntax* P = Cursor())
    PaintFocusFrame(C, DeviceRect(*P)); // on the unscaled canvas: its lines stay whole
}

bool TEditor::InsertAtCursor(const TSyntax& Prototype) {
  if (!FRoot)
    return false;
  const TDropTarget T = CursorInsertTarget(FRoot, Cursor());
  TSyntaxPtr Copy = Prototype.Copy();
  if (!T.Body || !dynamic_cast<TCommand*>(Copy.get()))
    return false;
  TSyntax* Placed = Copy.get();
  ++FAction;
  FTypedOn = nullptr;
  Modify([&] {
    T.Body->Insert(std::clamp(T.Index, 0, T.Body->Count()), std::move(Copy));
    return true;
  });
  SetCursor(CursorAfterInsert(Placed));
  ScrollIntoView(Placed);
  return true;
}

bool TEditor::KeyCommand(uint16_t Key, TShiftState Shift) {
  const TShiftState Mods = Shift & (ssShift | ssAlt | ssCtrl);
  // Ctrl++ and Ctrl+- make the blocks bigger and smaller (Shift may be
  // needed for "+" on the main keys).
  if ((Mods & ~ssShift) == ssCtrl && !FPressing) {
    if (Key == VK_ADD || Key == VK_OEM_PLUS || Key == VK_SUBTRACT || Key == VK_OEM_MINUS) {
      StepBlockScale(Key == VK_ADD || Key == VK_OEM_PLUS);
      return true;
    }
  }
  if (!FRoot || FPressing)
    return false;
  // Digits, + and - come as typed characters (CharCommand); their keys are
  // taken here so that the window does not act on them too.
  const bool Typed = (Key >= '0' && Key <= '9') || (Key >= KeyNumpad0 && Key <= KeyNumpad9) ||
                     Key == VK_ADD || Key == VK_SUBTRACT || Key == VK_OEM_PLUS || Key == VK_OEM_MINUS;
  if (Typed && (Mods == 0 || Mods == ssShift))
    return true;
  TSyntax* Place = Cursor();
  auto* Command = dynamic_cast<TParametricCommand*>(Place);
  const bool Block = Place && !dynamic_cast<TBody*>(Place);
  if (Mods == ssCtrl && (Key == VK_UP || Key == VK_DOWN)) {
    FTypedOn = nullptr;
    if (Block) {
      ++FAction;
      Modify([&] { return MoveBlock(FRoot, Place, Key == VK_UP ? -1 : 1); });
      SetCursor(Place);
    }
    return true;
  }
  if (Mods != 0)
    return false;
  FTypedOn = nullptr;
  switch (Key) {
  case VK_UP:
  case VK_DOWN:
    SetCursor(StepCursor(FRoot, Place, Key == VK_UP ? -1 : 1));
    return true;
  case VK_HOME:
  case VK_END: {
    const std::vector<TSyntax*> Places = CursorPlaces(FRoot);
    SetCursor(Key == VK_HOME ? Places.front() : Places.back());
    return true;
  }
  case VK_LEFT:
  case VK_RIGHT:
    if (Command) {
      ++FAction;
      StepCommand(Command, Key == VK_RIGHT);
    }
    return true;
  case VK_RETURN:
    if (Command && Command->Parameter()) {
      ScrollIntoView(Command);
      OpenParameterPopup(Command->Parameter());
    }
    return true;
  case VK_DELETE:
    if (Block) {
      TSyntax* Next = CursorAfterDelete(Place);
      auto* From = static_cast<TBody*>(Place->Parent());
      ++FAction;
      Modify([&] {
        From->Delete(From->IndexOf(Place)).reset();
        return true;
      });
      SetCursor(Next);
    }
    return true;
  default:
    return false;
  }
}

bool TEditor::CharCommand(char32_t Ch) {
  if (!FRoot || FPressing)
    return false;
  if (Ch >= U'0' && Ch <= U'9') {
    TypeDigit(static_cast<int32_t>(Ch - U'0'));
    return true;
  }
  if (Ch != U'+' && Ch != U'-' && Ch != U'\u2212')
    return false;
  FTypedOn = nullptr;
  if (auto* Command = dynamic_cast<TParametricCommand*>(Cursor())) {
    ++FAction;
    StepCommand(Command, Ch == U'+');
  }
  return true;
}

void TEditor::TypeDigit(int32_t Digit) {
  auto* Command = dynamic_cast<TParametricCommand*>(Cursor());
  if (!Command)
    return;
  if (FTypedOn == Command && FTyped * 10 + Digit < TypedLimit) {
    FTyped = FTyped * 10 + Digit;
  } else {
    FTypedOn = Command;
    FTyped = Digit;
    ++FAction;
  }
  const int32_t Value = NearestValue(Command->Kind(), FTyped);
  Modify([Command, Value] {
    if (auto* P = dynamic_cast<TConstParameter*>(Command->Parameter())) {
      const int32_t Old = P->Value();
      P->SetValue(Value);
      return P->Value() != Old;
    }
    Command->SetParameter(std::make_unique<TConstParameter>(1));
    // Stored after the kind's rule, which needs the parameter attached.
    static_cast<TConstParameter*>(Command->Parameter())->SetValue(Value);
    return true;
  });
}

} // namespace kreslio
