// The main window working for one child of a class folder.

#include "app/MainForm.h"
#include "editor/ToolButtons.h"
#include "util/Translate.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

// A longer name is shortened on its button (the title shows it whole).
constexpr size_t MaxButtonNameLength = 24;

std::string ShortName(const std::string& Name) {
  std::u32string Text = DecodeUtf8(Name);
  if (Text.size() <= MaxButtonNameLength)
    return Name;
  Text.resize(MaxButtonNameLength - 1);
  return EncodeUtf8(Text) + "\u2026";
}

} // namespace

void TMainForm::ShowChild(const std::string& Name, std::function<void()> Back) {
  SetCaption(std::string(ProductName()) + " - " + Name);
  FClassButton =
      CreateToolButton(&ToolPanel, 0, 0, 32, 32, nullptr, nullptr,
                       Tr("Back to choosing a name (Who are you?)"), ShortName(Name), akLeft | akTop);
  // Everything is saved on the way back (the form is then destroyed); only a
  // program that cannot be kept asks first.
  FClassButton->OnClick = [this, Back = std::move(Back)](TObject*) {
    if (FormCloseQuery())
      Back();
  };
  LayoutToolBar();
}

} // namespace kreslio
