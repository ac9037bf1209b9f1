/*
 * Tests MessageBox's modal loop. A one-shot idle step sends a key, click or quit while the box
 * waits. The tests check which answer Enter and Escape give, that the main form is disabled and
 * ignores clicks until the box closes, and that a quit ends the box while staying queued.
 */
#include "platform/windows/MessageBox.h"
#include "WidgetFixture.h"
#include "platform/windows/Button.h"

namespace kreslio {

class MessageBoxTest : public WidgetTest {
protected:
  // Runs Step once when the box's loop waits.
  void OnceIdle(std::function<void()> Step) {
    // The Done flag lives in the mutable lambda, so the step runs on the first idle wait only.
    Backend->OnIdle = [Step, Done = false]() mutable {
      if (Done)
        return false;
      Done = true;
      Step();
      return true;
    };
  }
};

TEST_F(MessageBoxTest, EnterAndEscAnswerTheDefaultAndCancelButtons) {
  OnceIdle([&] { Backend->Key(VK_RETURN); });
  EXPECT_EQ(MessageBox("Hotovo.", "O programe", MB_OK | MB_ICONINFORMATION), IDOK);
  OnceIdle([&] { Backend->Key(VK_ESCAPE); });
  // In a yes/no box Escape gives IDNO, and Enter gives IDYES below.
  EXPECT_EQ(MessageBox("Uložiť?", "Kreslío", MB_YESNO), IDNO);
  OnceIdle([&] { Backend->Key(VK_RETURN); });
  EXPECT_EQ(MessageBox("Uložiť?", "Kreslío", MB_YESNO), IDYES);
}

TEST_F(MessageBoxTest, OtherWindowsAreDisabledWhileTheBoxIsOpen) {
  auto* B = Add<TButton>(Bounds(0, 0, 40, 25));
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  bool MainDisabled = false;
  OnceIdle([&] {
    MainDisabled = !WS().IsWindowEnabled(Form->Handle());
    // The queued click targets the button under the box; the zero click count after the box closes
    // shows it was not delivered.
    QueueClick({10, 10});
    Backend->Key(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBox("Chyba čítania.", "Kreslío", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
  EXPECT_TRUE(MainDisabled);
  EXPECT_EQ(Clicks, 0) << "the main window took no click";
  EXPECT_TRUE(WS().IsWindowEnabled(Form->Handle()));
  EXPECT_EQ(WS().GetActiveWindow(), Form->Handle());
}

TEST_F(MessageBoxTest, QuitEndsTheBoxAndStaysQueued) {
  OnceIdle([&] { WS().PostQuitMessage(0); });
  // A quit ends the box with IDCANCEL, and the WM_QUIT is left in the queue for an outer loop.
  EXPECT_EQ(MessageBox("Text", "Kreslío"), IDCANCEL);
  TMsg M;
  ASSERT_TRUE(WS().PeekMessage(M));
  EXPECT_EQ(M.Message, static_cast<UINT>(WM_QUIT));
}

} // namespace kreslio
