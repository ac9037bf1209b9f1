/*
 * A single-line text box that keeps its text as UTF-8 in the control's caption, with the caret as
 * a byte offset. The helper functions step over continuation bytes, so every caret move lands on
 * the start of a character. KeyDown handles the arrows, Home, End, Ctrl+A and Delete. KeyPress
 * handles Backspace and printable characters. Each edit works on a copy of the caption, writes it
 * back with SetCaption and then calls Changed, which repaints and raises OnChange. Paint first
 * scrolls the text sideways so the caret stays in view, then draws the text, the whole-text
 * highlight and the caret bar.
 */
#include "platform/windows/Edit.h"

#include "util/Utf8.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"

namespace kreslio {

namespace {

constexpr int32_t Padding = 3;

// A UTF-8 continuation byte has the bit pattern 10xxxxxx; for "á" (C3 A1) the second byte gives
// 0xA1 & 0xC0 = 0x80.
bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// Returns the start of the character after I, or the size; from the end or past it, it stays at
// the size. For "aé" (61 C3 A9), NextChar(S, 1) skips A9 and returns 3.
size_t NextChar(const std::string& S, size_t I) {
  if (I >= S.size())
    return S.size();
  ++I;
  while (I < S.size() && IsContinuation(S[I]))
    ++I;
  return I;
}

// From 0 it stays at 0. For "aé", PrevChar(S, 3) steps to 2, which is a continuation byte, and so
// on to 1.
size_t PrevChar(const std::string& S, size_t I) {
  if (I == 0)
    return 0;
  --I;
  while (I > 0 && IsContinuation(S[I]))
    --I;
  return I;
}

// Counts characters, not bytes, by skipping continuation bytes; "aé" gives 2 while its size is 3.
size_t CharCount(const std::string& S) {
  return static_cast<size_t>(std::count_if(S.begin(), S.end(), [](char C) { return !IsContinuation(C); }));
}

} // namespace

TEdit::TEdit() {
  SetBounds(0, 0, 121, 23);
  FColor = clWindow;
  FTabStop = true;
  FControlStyle |= csOpaque;
  FCursor = crIBeam;
}

void TEdit::SetText(const std::string& S) {
  // Equal text returns early, so OnChange does not fire without a real change.
  if (S == Caption())
    return;
  FAllSelected = false;
  SetCaption(S);
  // The old offset may fall past the new end or inside a multi-byte character, so it is clamped
  // and then moved back to a character start.
  FCaret = std::min(FCaret, S.size());
  while (FCaret > 0 && FCaret < S.size() && IsContinuation(S[FCaret]))
    --FCaret;
  Changed();
}

void TEdit::SelectAll() {
  // An empty text cannot be selected; the caret still goes to the end.
  FAllSelected = !Caption().empty();
  FCaret = Caption().size();
  Invalidate();
}

// Only the caller's copy S is emptied and the caret put at 0; the caller must write S back with
// SetCaption.
bool TEdit::ClearSelected(std::string& S) {
  if (!FAllSelected)
    return false;
  FAllSelected = false;
  S.clear();
  FCaret = 0;
  return true;
}

void TEdit::SetCaretPos(size_t Pos) {
  // Any explicit caret move ends a whole-text selection.
  FAllSelected = false;
  const std::string& S = Caption();
  Pos = std::min(Pos, S.size());
  // Same clamp-and-snap as in SetText, so a Pos inside a character moves back to its start.
  while (Pos > 0 && Pos < S.size() && IsContinuation(S[Pos]))
    --Pos;
  FCaret = Pos;
  Invalidate();
}

void TEdit::Changed() {
  Invalidate();
  if (OnChange)
    OnChange(this);
}

void TEdit::WndProc(TMessage& M) {
  switch (M.Msg) {
  case WM_GETDLGCODE:
    // Asking for arrows and characters keeps them from being used to move between controls, so
    // they reach KeyDown and KeyPress.
    M.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case CM_ENABLEDCHANGED:
  case CM_FONTCHANGED:
    // Focus, enabling and font all change what Paint draws (border colour, caret, text colour,
    // text width); the message still goes on to the base class.
    Invalidate();
    break;
  default:
    break;
  }
  TCustomControl::WndProc(M);
}

void TEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  std::string S = Caption();
  // Ctrl+A counts only without Alt or Shift; Key = 0 marks it as handled.
  if (Key == 'A' && (Shift & ssCtrl) && !(Shift & (ssAlt | ssShift))) {
    SelectAll();
    Key = 0;
    return;
  }
  switch (Key) {
  case VK_LEFT:
    // All four moves go through SetCaretPos, which ends the selection; Left after Ctrl+A lands on
    // the last character's start, not at 0.
    SetCaretPos(PrevChar(S, FCaret));
    break;
  case VK_RIGHT:
    SetCaretPos(NextChar(S, FCaret));
    break;
  case VK_HOME:
    SetCaretPos(0);
    break;
  case VK_END:
    SetCaretPos(S.size());
    break;
  case VK_DELETE:
    // ReadOnly blocks only Delete here; caret moves stay allowed.
    if (ReadOnly)
      return;
    if (!ClearSelected(S)) {
      // At the end nothing follows the caret; the caret itself never moves on Delete.
      if (FCaret >= S.size())
        return;
      S.erase(FCaret, NextChar(S, FCaret) - FCaret);
    }
    SetCaption(S);
    Changed();
    break;
  default:
    // Key is left as it was for any key not handled above.
    return;
  }
  Key = 0;
}

void TEdit::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  // A zero Key means nothing to insert.
  if (Key == 0 || ReadOnly)
    return;
  std::string S = Caption();
  if (Key == 8) { // Backspace: the selection, else the character before the caret
    if (!ClearSelected(S)) {
      if (FCaret == 0)
        return;
      // From is the start of the previous character, so a multi-byte character goes as a whole.
      size_t From = PrevChar(S, FCaret);
      S.erase(From, FCaret - From);
      FCaret = From;
    }
  } else if (Key >= 0x20 && Key != 0x7F) {
    // Characters below 0x20 and DEL are not inserted. The selection is cleared before the length
    // check, so with MaxLength 5 and all five characters selected, a new key still replaces them.
    ClearSelected(S);
    if (MaxLength > 0 && CharCount(S) >= static_cast<size_t>(MaxLength))
      return;
    std::string C = EncodeUtf8(Key);
    S.insert(FCaret, C);
    // The caret moves by the encoded byte length, e.g. 2 for "é".
    FCaret += C.size();
  } else {
    return;
  }
  SetCaption(S);
  Changed();
}

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Button == mbLeft && CanFocus())
    SetFocus();
  if (Button == mbLeft) {
    // The boundary nearest to the click.
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = Font();
    const std::string& S = Caption();
    // Want is the click's x measured from the start of the text, with the left padding and the
    // horizontal scroll taken out.
    int32_t Want = X - Padding + FScroll;
    size_t Best = 0;
    int32_t BestD = std::abs(Want);
    // Measures the prefix at each character boundary and keeps the closest one, starting from
    // boundary 0 at distance |Want|. For an empty text NextChar returns 0, so the loop does not
    // run. The break at the size is needed because NextChar would return the size again.
    for (size_t I = NextChar(S, 0); I <= S.size() && I > 0; I = NextChar(S, I)) {
      int32_t D = std::abs(Scratch.Canvas().TextExtent(S.substr(0, I)).CX - Want);
      if (D < BestD) {
        BestD = D;
        Best = I;
      }
      if (I == S.size())
        break;
    }
    // Going through SetCaretPos also drops a Ctrl+A selection on a click.
    SetCaretPos(Best);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Moves FScroll only as far as needed. A caret past the right edge is put on that edge; a caret
// left of the hidden part is put on the left edge. Inner 100, caret at 250 px and FScroll 0 give
// FScroll 150.
void TEdit::ScrollToCaret(TCanvas& C) {
  // Kept at least 1 so a very narrow box still has a positive width.
  int32_t Inner = std::max(1, ClientWidth() - 2 * Padding);
  int32_t CaretX = C.TextExtent(Caption().substr(0, FCaret)).CX;
  if (CaretX - FScroll > Inner)
    FScroll = CaretX - Inner;
  if (CaretX < FScroll)
    FScroll = CaretX;
}

void TEdit::Paint() {
  TCanvas& C = *Canvas();
  TRect R = ClientRect();
  C.Brush.Color = Enabled() ? Color() : clBtnFace;
  C.Pen.Color = Focused() ? clHighlight : clBtnShadow;
  C.Rectangle(R);
  // Must run before drawing, since every x below subtracts FScroll.
  ScrollToCaret(C);
  TCanvasSaver Saver(C);
  // The clip keeps the text and caret inside the one-pixel border drawn by Rectangle.
  C.IntersectClip({1, 1, R.Right - 1, R.Bottom - 1});
  C.Font.Color = Enabled() ? Font().Color : clGrayText;
  int32_t H = C.TextExtent("Ag").CY;
  // Centres one line of text vertically, using the height of "Ag".
  int32_t Y = (R.Height() - H) / 2;
  // The highlight spans the whole text width and shows only while focused; FAllSelected itself
  // stays set after focus is lost.
  if (FAllSelected && Focused()) {
    C.Brush.Color = clHighlight;
    C.FillRect({Padding - FScroll, Y, Padding - FScroll + C.TextExtent(Caption()).CX, Y + H});
    C.Font.Color = clHighlightText;
  }
  C.Brush.Style = bsClear;
  C.TextOut(Padding - FScroll, Y, Caption());
  if (Focused()) {
    // The caret is a 1-pixel bar at the width of the text before it.
    int32_t X = Padding - FScroll + C.TextExtent(Caption().substr(0, FCaret)).CX;
    C.Brush.Style = bsSolid;
    C.Brush.Color = clWindowText;
    C.FillRect({X, Y, X + 1, Y + H});
  }
}

} // namespace kreslio
