/*
 * Builds a modal file open or save form on each Execute and passes the result back into its
 * TFileDialog. The owner's Filter is split into caption and pattern pairs. The selected pattern
 * decides which files Navigate puts in the scrolling list, after a ".." entry and the folders,
 * each group in natural order. Picking a file copies its name into the name box. Opening a file or
 * pressing the OK button runs Accept. Accept resolves the typed name against the shown folder,
 * adds the type's extension, checks the option flags and ends the modal loop with mrOk. While the
 * form runs, the owner's FForm points at it, so its name box and list can be read or set from
 * outside.
 */
#include "platform/windows/FileDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/windows/Button.h"
#include "platform/windows/Edit.h"
#include "platform/windows/Form.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/Label.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/PopupMenu.h"
#include "util/NaturalOrder.h"
#include "util/Translate.h"

namespace fs = std::filesystem;

namespace kreslio {

namespace {

std::string Lower(std::string S) {
  // Each byte goes through unsigned char, since tolower on a negative char value is undefined.
  std::transform(S.begin(), S.end(), S.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return S;
}

// A recursive glob: '*' first tries to match no characters, then one more name character at a
// time; '?' matches any single character. For "a.txt" against "*.txt", the star takes "a" and the
// rest matches literally. The compare is case-sensitive, so the callers lowercase both strings.
bool WildMatch(const char* N, const char* P) {
  if (!*P)
    return !*N;
  if (*P == '*')
    return WildMatch(N, P + 1) || (*N && WildMatch(N + 1, P));
  return *N && (*P == '?' || *P == *N) && WildMatch(N + 1, P + 1);
}

struct TEntry {
  std::string Name;
  bool Folder = false;
};

// The list of the dialog: folders first, then the files of the chosen type.
class TFileList : public TCustomControl {
public:
  // One row's height in pixels, used for hit tests, painting and the page size of the scroll bar.
  static constexpr int32_t RowHeight = 20;
  std::vector<TEntry> Entries;
  // -1 means no row is selected.
  int32_t Selected = -1;
  std::function<void(const TEntry&)> OnSelect;
  std::function<void(const TEntry&)> OnOpen;

  TFileList() {
    FColor = clWindow;
    FTabStop = true;
    FControlStyle |= csOpaque;
  }

  // New entries reset the selection and the scroll to the top, then update the bar.
  void SetEntries(std::vector<TEntry> E) {
    Entries = std::move(E);
    Selected = -1;
    FTop = 0;
    UpdateBar();
    Invalidate();
  }

  void WndProc(TMessage& M) override {
    switch (M.Msg) {
    case WM_GETDLGCODE:
      M.Result = DLGC_WANTARROWS;
      return;
    case WM_VSCROLL: {
      // The scroll code is in the low word; for thumb moves the high word carries the 16-bit
      // position. A page is at least one row.
      int32_t Code = static_cast<int32_t>(LoWord(M.WParam));
      int32_t Page = std::max(1, Visible_());
      if (Code == SB_LINEUP || Code == SB_LINEDOWN)
        ScrollTo(FTop + (Code == SB_LINEUP ? -1 : 1));
      else if (Code == SB_PAGEUP || Code == SB_PAGEDOWN)
        ScrollTo(FTop + (Code == SB_PAGEUP ? -Page : Page));
      else if (Code == SB_THUMBTRACK || Code == SB_THUMBPOSITION)
        ScrollTo(static_cast<int32_t>(HiWord(M.WParam)));
      return;
    }
    case WM_MOUSEWHEEL:
      // The wheel delta is a signed value in the high word; dividing by 40 turns a standard
      // 120-unit notch into 3 rows, upward for a positive delta.
      ScrollTo(FTop - static_cast<int16_t>(HiWord(M.WParam)) / 40);
      M.Result = 1;
      return;
    case WM_SIZE:
      // The base class runs first so that ClientHeight already reflects the new size when the bar
      // is recomputed.
      TCustomControl::WndProc(M);
      UpdateBar();
      return;
    default:
      break;
    }
    TCustomControl::WndProc(M);
  }

protected:
  // Counts only whole rows.
  int32_t Visible_() const { return ClientHeight() / RowHeight; }

  void ScrollTo(int32_t Top) {
    // The clamp keeps the last page full: with 30 entries and 10 visible rows, Top stays in 0..20.
    Top = std::clamp(Top, 0, std::max(0, static_cast<int32_t>(Entries.size()) - Visible_()));
    if (Top == FTop)
      return;
    FTop = Top;
    UpdateBar();
    Invalidate();
  }

  void UpdateBar() {
    // Without a window handle there is no scroll bar to set.
    if (!HandleAllocated())
      return;
    TScrollInfo S;
    S.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range covers every entry index, and the page is one screen of rows.
    S.Max = std::max(0, static_cast<int32_t>(Entries.size()) - 1);
    S.Page = static_cast<uint32_t>(std::max(1, ClientHeight() / RowHeight));
    S.Pos = FTop;
    WindowSystem().SetScrollInfo(Handle(), SB_VERT, S, true);
  }

  // An index out of range is ignored. Otherwise the list scrolls just enough to show the row, then
  // raises OnSelect.
  void Select(int32_t I) {
    if (I < 0 || I >= static_cast<int32_t>(Entries.size()))
      return;
    Selected = I;
    if (I < FTop)
      ScrollTo(I);
    else if (I >= FTop + Visible_())
      ScrollTo(I - Visible_() + 1);
    Invalidate();
    if (OnSelect)
      OnSelect(Entries[static_cast<size_t>(I)]);
  }

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override {
    if (CanFocus())
      SetFocus();
    // The row under the click; a click below the last entry selects nothing, but any button still
    // takes the focus.
    int32_t I = FTop + Y / RowHeight;
    if (Button == mbLeft && I < static_cast<int32_t>(Entries.size())) {
      Select(I);
      // A double click first selects the row, which raises OnSelect, and then opens it.
      if ((Shift & ssDouble) && OnOpen)
        OnOpen(Entries[static_cast<size_t>(I)]);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }

  void KeyDown(uint16_t& Key, TShiftState Shift) override {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_UP || Key == VK_DOWN) {
      // Up with no selection gives -2, clamped to 0, so the first row is selected; Down on the
      // last row is ignored by Select.
      Select(std::max(0, Selected + (Key == VK_UP ? -1 : 1)));
      Key = 0;
    } else if (Key == VK_RETURN && Selected >= 0 && OnOpen) {
      Key = 0;
      OnOpen(Entries[static_cast<size_t>(Selected)]);
    }
  }

  void Paint() override {
    TCanvas& C = *Canvas();
    C.Brush.Color = clWindow;
    C.FillRect(ClientRect());
    // Paints from FTop until a row starts below the client area, so a partly visible bottom row is
    // drawn; folder names appear in brackets.
    for (int32_t I = FTop; I < static_cast<int32_t>(Entries.size()); ++I) {
      int32_t Y = (I - FTop) * RowHeight;
      if (Y > ClientHeight())
        break;
      const TEntry& E = Entries[static_cast<size_t>(I)];
      bool Sel = I == Selected;
      if (Sel) {
        C.Brush.Color = clHighlight;
        C.FillRect({0, Y, ClientWidth(), Y + RowHeight});
      }
      C.Font.Color = Sel ? clHighlightText : clWindowText;
      C.Brush.Style = bsClear;
      C.TextOut(6, Y + 2, E.Folder ? "[" + E.Name + "]" : E.Name);
      C.Brush.Style = bsSolid;
    }
  }

private:
  int32_t FTop = 0;
};

} // namespace

// Splits Patterns at ';', lowercases each piece and removes its leading spaces, then skips empty
// pieces. "*.WMF; *.emf" matches "a.emf" through its second piece.
bool MatchesFilePattern(const std::string& Name, const std::string& Patterns) {
  std::string N = Lower(Name);
  size_t Start = 0;
  // The <= lets an empty last piece after a trailing ';' be read; the loop ends through the break.
  while (Start <= Patterns.size()) {
    size_t End = Patterns.find(';', Start);
    std::string P = Lower(Patterns.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
    P.erase(0, P.find_first_not_of(' '));
    if (!P.empty() && WildMatch(N.c_str(), P.c_str()))
      return true;
    if (End == std::string::npos)
      break;
    Start = End + 1;
  }
  return false;
}

// Splits Filter at '|' and pairs the pieces in order, so an odd last piece is dropped: "A|*.a|B"
// gives one pair. An empty Filter yields one piece and no pairs, which leads to the single
// fallback type.
std::vector<std::pair<std::string, std::string>> TFileDialog::FilterTypes() const {
  std::vector<std::pair<std::string, std::string>> Types;
  std::vector<std::string> Parts;
  size_t Start = 0;
  for (;;) {
    size_t End = Filter.find('|', Start);
    Parts.push_back(Filter.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
    if (End == std::string::npos)
      break;
    Start = End + 1;
  }
  for (size_t I = 0; I + 1 < Parts.size(); I += 2)
    Types.push_back({Parts[I], Parts[I + 1]});
  if (Types.empty())
    Types.push_back({"*.*", "*"});
  return Types;
}

class TFileDialogForm : public TForm {
public:
  explicit TFileDialogForm(TFileDialog& Owner) : FOwner(Owner), FTypes(Owner.FilterTypes()) {
    // The form is 480 pixels wide. The height adds the caption strip that Paint draws, and all
    // content starts T pixels down. The form is centred on the desktop.
    const int32_t W = 480, H = 360 + CaptionHeight, T = CaptionHeight;
    TRect D = WindowSystem().DesktopRect();
    SetBounds((D.Width() - W) / 2, (D.Height() - H) / 2, W, H);
    // A non-empty Title wins; otherwise the caption follows the mode.
    SetCaption(!Owner.Title.empty() ? Owner.Title : Owner.IsSave() ? Tr("Save as") : Tr("Open"));
    FFolderLabel.SetBounds(8, T + 8, W - 16, 20);
    FFolderLabel.SetParent(this);
    FList.SetBounds(8, T + 30, W - 16, 250);
    FList.SetParent(this);
    // The type button is as wide as its longest label, so none is cut; the
    // name box takes the rest.
    const int32_t TypeW =
        std::clamp(LongestLabel() + 2 * TypePadding, MinTypeWidth, W - 16 - 8 - MinNameWidth);
    // With W = 480, the type button is 120 to 296 pixels wide, so the name box keeps at least 160.
    // A longest label of 200 px gives TypeW 220 and a name box of 236.
    FName.SetBounds(8, T + 288, W - 16 - 8 - TypeW, 23);
    FName.SetParent(this);
    FType.SetBounds(W - 8 - TypeW, T + 288, TypeW, 23);
    FType.SetParent(this);
    FOk.SetCaption(Owner.IsSave() ? Tr("Save") : Tr("Open"));
    FOk.Default = true;
    FOk.SetBounds(W - 176, H - 33, 80, 25);
    FOk.SetParent(this);
    FCancel.SetCaption(Tr("Cancel"));
    FCancel.Cancel = true;
    FCancel.ModalResult = mrCancel;
    FCancel.SetBounds(W - 88, H - 33, 80, 25);
    FCancel.SetParent(this);
    // Clamped into 1..number of types before it indexes FTypes here and in Navigate; the clamped
    // value is written back to the owner.
    FOwner.FilterIndex = std::clamp(FOwner.FilterIndex, 1, static_cast<int32_t>(FTypes.size()));
    for (size_t I = 0; I < FTypes.size(); ++I)
      FTypeMenu.Add(FTypes[I].first, [this, I](TObject*) { ChooseType(static_cast<int32_t>(I) + 1); });
    FType.SetCaption(FTypes[static_cast<size_t>(FOwner.FilterIndex - 1)].first);
    FType.OnClick = [this](TObject*) {
      // The menu opens under the button's bottom-left corner.
      TPoint P = FType.ClientToScreen({0, FType.Height()});
      FTypeMenu.Popup(P.X, P.Y);
    };
    FOk.OnClick = [this](TObject*) { Accept(); };
    FList.OnSelect = [this](const TEntry& E) {
      // Selecting a folder leaves the name box unchanged.
      if (!E.Folder)
        FName.SetText(E.Name);
    };
    FList.OnOpen = [this](const TEntry& E) {
      if (E.Folder)
        Navigate(E.Name == ".." ? FFolder.parent_path() : FFolder / E.Name);
      else
        Accept();
    };
    // Start calls Navigate, which reads FTypes at the clamped FilterIndex, so it has to follow the
    // clamp.
    Start();
    SetActiveControl(&FName);
  }

  // The handle is destroyed here, while the child control members still exist; they are destroyed
  // only after this body.
  ~TFileDialogForm() override { DestroyHandle(); }

  static constexpr int32_t CaptionHeight = 22;
  static constexpr int32_t TypePadding = 10;
  static constexpr int32_t MinTypeWidth = 120;
  static constexpr int32_t MinNameWidth = 160;

protected:
  // Top-level windows have no frame here: the dialog draws its caption.
  void CreateParams(TCreateParams& P) override {
    TForm::CreateParams(P);
    // Adds a border and keeps the dialog above other windows.
    P.Style |= WS_BORDER;
    P.ExStyle |= WS_EX_TOPMOST;
  }

  void Paint() override {
    TCanvas& C = *Canvas();
    // Fills the caption strip and draws the caption text vertically centred in it.
    C.Brush.Color = clSystemColor | COLOR_ACTIVECAPTION;
    C.FillRect({0, 0, ClientWidth(), CaptionHeight});
    C.Brush.Style = bsClear;
    C.TextOut(6, (CaptionHeight - C.TextExtent("Ag").CY) / 2, Caption());
  }

public:
  std::string Chosen;
  TEdit& NameBox() { return FName; }
  const TFileList& List() const { return FList; }

private:
  int32_t LongestLabel() const {
    // Measures on a 1x1 scratch bitmap set to the type button's font, so the form's handle is not
    // needed yet.
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = FType.Font();
    int32_t Longest = 0;
    for (const auto& T : FTypes)
      Longest = std::max(Longest, Scratch.Canvas().TextExtent(T.first).CX);
    return Longest;
  }

  void Start() {
    std::error_code EC;
    fs::path Proposed(FOwner.FileName);
    fs::path Folder;
    // Uses the folder of FileName if it exists, else InitialDir if it exists, else the current
    // folder; errors only go to EC and move on to the next choice.
    if (!FOwner.FileName.empty() && Proposed.has_parent_path() &&
        fs::is_directory(Proposed.parent_path(), EC))
      Folder = Proposed.parent_path();
    else if (!FOwner.InitialDir.empty() && fs::is_directory(FOwner.InitialDir, EC))
      Folder = FOwner.InitialDir;
    else
      Folder = fs::current_path(EC);
    // The name box gets only the file part; the folder part is shown by navigating there.
    FName.SetText(Proposed.filename().string());
    Navigate(Folder);
  }

  void Navigate(const fs::path& Folder) {
    std::error_code EC;
    // weakly_canonical resolves relative parts and ".."; a path that fails or is not a folder
    // leaves the dialog where it was.
    fs::path F = fs::weakly_canonical(Folder, EC);
    if (EC || !fs::is_directory(F, EC))
      return;
    FFolder = F;
    FFolderLabel.SetCaption(FFolder.string());
    std::vector<TEntry> Folders, Files;
    const std::string& Pattern = FTypes[static_cast<size_t>(FOwner.FilterIndex - 1)].second;
    for (fs::directory_iterator It(FFolder, fs::directory_options::skip_permission_denied, EC), End;
         !EC && It != End; It.increment(EC)) {
      std::string Name = It->path().filename().string();
      // Names starting with a dot are not listed. The loop stops at the first iteration error and
      // keeps what it has read so far.
      if (Name.empty() || Name[0] == '.')
        continue;
      std::error_code E2;
      // Folders are listed whatever the pattern; an entry whose folder check fails is treated as a
      // file.
      if (It->is_directory(E2))
        Folders.push_back({Name, true});
      else if (MatchesFilePattern(Name, Pattern))
        Files.push_back({Name, false});
    }
    // The order the activities and the teacher's lists use: "uloha-2" before "uloha-10".
    auto ByName = [](const TEntry& A, const TEntry& B) { return CompareNatural(A.Name, B.Name) < 0; };
    std::sort(Folders.begin(), Folders.end(), ByName);
    std::sort(Files.begin(), Files.end(), ByName);
    std::vector<TEntry> All;
    // No ".." is added at a root, where the path has no parent or the parent is the path itself.
    if (FFolder.has_parent_path() && FFolder.parent_path() != FFolder)
      All.push_back({"..", true});
    All.insert(All.end(), Folders.begin(), Folders.end());
    All.insert(All.end(), Files.begin(), Files.end());
    FList.SetEntries(std::move(All));
  }

  // The extension of the chosen type ("*.wmf" gives "wmf"); the default one
  // for a type of every file.
  std::string ChosenExtension() const {
    const std::string& Pattern = FTypes[static_cast<size_t>(FOwner.FilterIndex - 1)].second;
    const std::string First = Pattern.substr(0, Pattern.find(';'));
    // Only the first pattern counts: "*.wmf;*.emf" gives "wmf". "*.*" fails the wildcard check and
    // falls back to DefaultExt.
    if (First.size() > 2 && First.compare(0, 2, "*.") == 0 &&
        First.find_first_of("*?", 2) == std::string::npos)
      return First.substr(2);
    return FOwner.DefaultExt;
  }

  void ChooseType(int32_t Index) {
    // Choosing the current type does nothing. Another type relists the shown folder with the new
    // pattern, then raises OnTypeChange.
    if (Index == FOwner.FilterIndex)
      return;
    FOwner.FilterIndex = Index;
    FType.SetCaption(FTypes[static_cast<size_t>(Index - 1)].first);
    Navigate(FFolder);
    if (FOwner.OnTypeChange)
      FOwner.OnTypeChange(&FOwner);
  }

  void Accept() {
    std::string Text = FName.Text();
    // Only spaces are trimmed. On an all-space text the first erase empties it, and npos + 1 wraps
    // to 0, so the second erase does nothing.
    Text.erase(0, Text.find_first_not_of(' '));
    Text.erase(Text.find_last_not_of(' ') + 1);
    if (Text.empty())
      return;
    std::error_code EC;
    fs::path P(Text);
    // A relative name is taken inside the shown folder; a name that is a folder opens it instead
    // of being accepted.
    if (P.is_relative())
      P = FFolder / P;
    if (fs::is_directory(P, EC)) {
      Navigate(P);
      FName.SetText("");
      return;
    }
    // An extension is added only when the name has none; "report.v2" already counts as having one.
    if (!P.has_extension()) {
      const std::string Ext = ChosenExtension();
      if (!Ext.empty())
        P += "." + Ext;
    }
    const std::string Title = Caption();
    // The checks run in order: the folder must exist, then on open the file, then on save the
    // overwrite prompt. Any failure keeps the dialog open.
    if ((FOwner.Options & ofPathMustExist) && !fs::is_directory(P.parent_path(), EC)) {
      MessageBox(Fill(Tr("The folder \"%1\" does not exist."), {P.parent_path().string()}), Title,
                 MB_OK | MB_ICONERROR);
      return;
    }
    bool Exists = fs::exists(P, EC);
    if (!FOwner.IsSave() && (FOwner.Options & ofFileMustExist) && !Exists) {
      MessageBox(Fill(Tr("The file \"%1\" was not found."), {P.filename().string()}), Title,
                 MB_OK | MB_ICONERROR);
      return;
    }
    if (FOwner.IsSave() && (FOwner.Options & ofOverwritePrompt) && Exists &&
        MessageBox(
            Fill(Tr("The file \"%1\" already exists.\nDo you want to replace it?"), {P.filename().string()}),
            Title, MB_YESNO) != IDYES)
      return;
    // Execute reads Chosen after ShowModal returns mrOk.
    Chosen = P.string();
    SetModalResult(mrOk);
  }

  TFileDialog& FOwner;
  std::vector<std::pair<std::string, std::string>> FTypes;
  fs::path FFolder;
  TLabel FFolderLabel;
  TFileList FList;
  TEdit FName;
  TButton FType;
  TButton FOk;
  TButton FCancel;
  TPopupMenu FTypeMenu;
};

bool TFileDialog::Execute() {
  // A call made while a dialog is already running returns false at once.
  if (FForm)
    return false;
  TFileDialogForm Form(*this);
  // The form lives on the stack only for the modal run, and FForm is set just for that time;
  // FileName changes only on mrOk.
  FForm = &Form;
  TModalResult R = Form.ShowModal();
  FForm = nullptr;
  if (R != mrOk)
    return false;
  FileName = Form.Chosen;
  return true;
}

// Outside a run this returns the stored FileName.
std::string TFileDialog::FileNameText() const { return FForm ? FForm->NameBox().Text() : FileName; }

void TFileDialog::SetFileNameText(const std::string& Text) {
  // Outside a run this does nothing.
  if (FForm)
    FForm->NameBox().SetText(Text);
}

std::vector<std::string> TFileDialog::ListedNames() const {
  std::vector<std::string> Names;
  if (FForm)
    for (const TEntry& E : FForm->List().Entries)
      Names.push_back(E.Name);
  return Names;
}

} // namespace kreslio
