/*
 * Replays an activity file's keys, in file order, onto a TActivitySetup, reaching pictures and the
 * drawing area only through TActivityHost. Each key from TActivityReader updates the setup.
 * Pictures go through ApplyPicture, and each procedure moves the view through ShowProcedure. After
 * the loop the mode gets its default, a background is centred again for the final mode's drawing
 * area, and simple mode gets a first procedure. Problems go to the caller's list, which Input
 * points to only while reading.
 */
#include "formats/ActivitySetup.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "util/Translate.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

// In 64 bits: the origin may lie far outside the picture.
int32_t CentreOffset(int32_t Origin, int32_t PictureSide, int32_t AreaSide) {
  // A negative area side counts as zero; e.g. an area of 600 gives 300, so the offset stays within
  // -300..300.
  const int64_t Half = std::max(0, AreaSide) / 2;
  // The origin minus half the picture, clamped; e.g. origin 500, picture 400, area 600 gives
  // 500-200=300, which lies in range.
  return static_cast<int32_t>(std::clamp(int64_t{Origin} - PictureSide / 2, -Half, Half));
}

void Centre(TActivitySetup& S, TSize Area) {
  S.OffsetX = CentreOffset(S.BackgroundX0, S.BackgroundSize.CX, Area.CX);
  S.OffsetY = CentreOffset(S.BackgroundY0, S.BackgroundSize.CY, Area.CY);
}

void ShowProcedure(TActivitySetup& S, const TSubroutine& P) {
  S.OffsetX = P.ViewX();
  S.OffsetY = P.ViewY();
  S.Scale = S.OffsetScale = P.ViewScale();
}

void ApplyPicture(TActivitySetup& S, const TActivityKey& Key, TActivityHost& Host, TReadProblems& Problems) {
  if (Key.Kind == akBackground) {
    // Cleared before the path check, so an empty or unreadable BACKGROUND still removes the
    // earlier one.
    S.HasBackground = false; // a background set earlier is dropped
    if (Key.Path.empty())
      return;
    try {
      S.BackgroundSize = Host.LoadBackground(Key.Path);
    } catch (const std::exception& E) {
      // Skipped and reading goes on: one bad picture must not leave the
      // activity half loaded.
      Problems.push_back(
          {Key.Line, Fill(Tr("background picture \"%1\" cannot be read: %2"), {Key.Text, E.what()})});
      return;
    }
    S.HasBackground = true;
    S.BackgroundName = Key.Text;
    // The origin starts at the picture's size; later X0 and Y0 keys overwrite it.
    S.BackgroundX0 = S.BackgroundSize.CX;
    S.BackgroundY0 = S.BackgroundSize.CY;
    // The background takes the scale in force at this key.
    S.BackgroundScale = S.Scale;
    Centre(S, Host.DrawingArea(S.Mode));
    return;
  }
  S.ObjectName = Key.Text;
  // Stays osMissing when the path is empty or loading fails; only a successful load gives
  // osLoaded.
  S.Object = osMissing;
  if (Key.Path.empty())
    return;
  try {
    Host.LoadObject(Key.Path);
    S.Object = osLoaded;
  } catch (const std::exception& E) {
    Problems.push_back(
        {Key.Line, Fill(Tr("turtle picture \"%1\" cannot be read: %2"), {Key.Text, E.what()})});
  }
}

} // namespace

TActivitySetup LoadActivitySetup(TInput& Input, const std::string& Folder, const std::string& ActivityName,
                                 TActivityHost& Host, TReadProblems& Problems) {
  TActivitySetup S;
  // Until a MODE key comes, all ten buttons are offered.
  S.Commands = StandardOffer(mdProcedural);
  bool ModeSeen = false;
  Input.SetProblems(&Problems);
  TActivityReader Reader(Input, Folder, ActivityName);
  TActivityKey Key;
  // The reader is given the procedures, view and palette as they stand at this key, so each key
  // builds on the ones before it.
  while (Reader.Next(Key, S.Procedures, {S.OffsetX, S.OffsetY, S.Scale}, S.ActivityPalette)) {
    switch (Key.Kind) {
    case akTask:
      S.HasTask = true;
      S.Task = Key.Text;
      break;
    case akLanguageTask:
      SetLanguageTask(S.OtherTasks, Key.Language, Key.Text);
      break;
    case akMode:
      ModeSeen = true;
      S.Mode = Key.Mode;
      // The mode's standard offer is restored first, then the key's explicit visibilities override
      // single buttons.
      S.Commands = StandardOffer(Key.Mode);
      for (const TCommandVisibility& C : Key.Commands)
        S.Commands[C.Command] = C.Visible;
      break;
    case akBackground:
    case akObject:
      ApplyPicture(S, Key, Host, Problems);
      break;
    case akX0:
      S.BackgroundX0 = Key.Value;
      break;
    case akY0:
      S.BackgroundY0 = Key.Value;
      break;
    case akGrid:
      // GRID sets the background, offset and current scales together.
      S.BackgroundScale = S.OffsetScale = S.Scale = Key.Value;
      break;
    case akPalette:
      S.ActivityPalette[static_cast<size_t>(Key.Value)] = Key.Color;
      break;
    case akDirection:
      S.StartState.Direction = Key.Value;
      break;
    case akPenColour:
      // The colour is copied from the palette as it stands now, so a later PALETTE key does not
      // change the start pen.
      S.StartState.PenColor = static_cast<int32_t>(S.ActivityPalette[static_cast<size_t>(Key.Value)]);
      break;
    case akPenWidth:
      S.StartState.PenWidth = Key.Value;
      break;
    case akProcedure:
      S.Procedures.push_back(std::move(Key.Procedure));
      // Each procedure key moves the view to that procedure's own view.
      ShowProcedure(S, *S.Procedures.back());
      break;
    case akSolution:
      S.HasSolution = true;
      S.SolutionName = Key.Text;
      S.SolutionPath = Key.Path;
      break;
    case akBlocks:
      S.BlockGoal = Key.Value;
      break;
    }
  }
  Input.SetProblems(nullptr);
  // With no MODE key, an offer changed earlier is reset to procedural mode's standard.
  if (!ModeSeen) {
    S.Mode = mdProcedural;
    S.Commands = StandardOffer(mdProcedural);
  }
  // Centred again because the drawing area depends on the final mode, which a MODE key after
  // BACKGROUND may have changed.
  if (S.HasBackground)
    Centre(S, Host.DrawingArea(S.Mode));
  // Simple mode needs a procedure to work in; an empty one is made with the current view.
  if (S.Mode == mdSimple && S.Procedures.empty()) {
    S.Procedures.push_back(std::make_unique<TSubroutine>(0, S.OffsetX, S.OffsetY, S.Scale));
    ShowProcedure(S, *S.Procedures.back());
  }
  return S;
}

// The language's own task wins over TASK; the pointer refers into S and is valid only while S is.
const std::string* ChooseTask(const TActivitySetup& S, std::string_view Language) {
  if (const std::string* Own = FindLanguageTask(S.OtherTasks, LanguageOfLocale(Language)))
    return Own;
  return S.HasTask ? &S.Task : nullptr;
}

TActivitySetup LoadActivitySetup(const std::string& FileName, TActivityHost& Host, TReadProblems& Problems) {
  TInput Input(FileName);
  // Folder keeps its trailing slash; e.g. "a/b/x.txt" gives "a/b/" and "x.txt", and a bare name
  // gives an empty folder.
  const size_t Slash = FileName.find_last_of('/');
  const std::string Folder = Slash == std::string::npos ? std::string() : FileName.substr(0, Slash + 1);
  const std::string Name = Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
  return LoadActivitySetup(Input, Folder, Name, Host, Problems);
}

} // namespace kreslio
