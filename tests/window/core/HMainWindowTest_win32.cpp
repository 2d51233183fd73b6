/*
 * Drives the main window through real Win32 windows and messages, then compares what the system
 * reports with what the application and its settings hold. Values a test stores go in after
 * ProgramKeyArea is set up and before FrameApplication is built, so that the window opens with
 * them. Messages sent or posted to the window change its state, and pumpFor() runs the loop so
 * that the effects arrive before they are checked. A true result from pumpFor() is taken as the
 * loop having ended, a false one as it still running.
 */
#include "window/core/HMainWindow.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>
#include <string>

#include "tests/support/dialogScripter.h"
#include "tests/window/core/framesTestKit_win32.h"
#include "window/core/HAppSettings.h"
#include "window/core/HFrameBars.h"
#include "window/core/HMenu.h"
#include "window/core/HSdiFrame.h"
#include "window/core/HStatusBar.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"
#include "window/views/panels/HToolBar.h"

using namespace framesTest;

namespace {
// The face the font mapper gives for a request of that face and character set.
std::wstring faceOfFont(const wchar_t* face, BYTE charset) {
  // The negative height asks for a character height of 13 rather than a cell height. Creating the
  // font settles no face yet; the mapper chooses one when the font is selected into the device
  // context, so the name is read after that.
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, charset, 0, 0, 0, 0, face);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t found[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, found);
  // The old object goes back first, because a font must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return found;
}

// Asks by trying a change: NIM_MODIFY fails when the shell holds no icon for this window and id,
// and it never adds one. When the icon does exist, its tip reads "probe" afterwards.
bool trayIconExists(HWND window) {
  NOTIFYICONDATAA data = {};
  data.cbSize = 88;
  data.hWnd = window;
  data.uID = 1;
  data.uFlags = NIF_TIP;
  std::strcpy(data.szTip, "probe");
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

RECT boundsOf(HWND window) {
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  return bounds;
}
}  // namespace

// Follows one geometry all the way round: stored numbers, window, settings in memory, stored
// numbers again, next window.
TEST(HMainWindow, GeometryComesFromTheSettingsAndGoesBackToThem) {
  settleThread();
  ProgramKeyArea area;
  // Four different numbers, so that two mixed-up fields would show.
  storeNumber(kGuiKey, "mainX", 30);
  storeNumber(kGuiKey, "mainY", 40);
  storeNumber(kGuiKey, "mainW", 600);
  storeNumber(kGuiKey, "mainH", 400);
  FrameApplication application;
  HMainWindow* main = new HMainWindow(false);
  HWND window = main->hwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(application.mainWindow(), main);
  EXPECT_EQ(mainWindowHandle, window);
  EXPECT_EQ(main->kind(), kTopLevelKind);
  RECT bounds = boundsOf(window);
  EXPECT_EQ(bounds.left, 30);
  EXPECT_EQ(bounds.top, 40);
  EXPECT_EQ(bounds.right - bounds.left, 600);
  EXPECT_EQ(bounds.bottom - bounds.top, 400);
  EXPECT_TRUE(IsWindowVisible(window));
  pumpFor(100);

  // The last two sizes are width and height, not a corner: the window now spans 50 to 570 across
  // and 60 to 440 down.
  MoveWindow(window, 50, 60, 520, 380, TRUE);
  pumpFor(50);
  EXPECT_EQ(application.settings()->mainX, 50);
  EXPECT_EQ(application.settings()->mainY, 60);
  EXPECT_EQ(application.settings()->mainWidth, 520);
  EXPECT_EQ(application.settings()->mainHeight, 380);
  // Moved alone, the place is kept too.
  MoveWindow(window, 70, 80, 520, 380, TRUE);
  pumpFor(50);
  EXPECT_EQ(application.settings()->mainX, 70);

  // Closing ends the loop; the settings are saved on the way out.
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(pumpFor(3000));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(application.mainWindow(), nullptr);
  EXPECT_EQ(mainWindowHandle, nullptr);
  EXPECT_EQ(application.log, std::vector<std::string>({"queryClose", "beforeMainWindowClose"}));
  // The stored numbers are read after shutdown(). They combine both moves: the place 70, 80 from
  // the second and the size 520 by 380.
  application.shutdown();
  EXPECT_EQ(storedNumber(kGuiKey, "mainX"), 70);
  EXPECT_EQ(storedNumber(kGuiKey, "mainY"), 80);
  EXPECT_EQ(storedNumber(kGuiKey, "mainW"), 520);
  EXPECT_EQ(storedNumber(kGuiKey, "mainH"), 380);

  // The next start opens where this one ended.
  FrameApplication next;
  HMainWindow* again = new HMainWindow(false);
  bounds = boundsOf(again->hwnd());
  EXPECT_EQ(bounds.left, 70);
  EXPECT_EQ(bounds.right - bounds.left, 520);
  // Deleting the window ends the loop just as WM_CLOSE did. Pumping here takes up that end, so it
  // does not carry over into a later test.
  delete again;
  EXPECT_TRUE(pumpFor(1000));
  settleThread();
}

TEST(HMainWindow, TitleNamesTheDocumentAndTheProgram) {
  settleThread();
  ProgramKeyArea area;
  FrameApplication application;
  HMainWindow* main = new HMainWindow(false);
  EXPECT_EQ(windowText(main->hwnd()), kProgram);
  application.setCurrentDocument(new TestDocument, "notes.txt");
  EXPECT_EQ(windowText(main->hwnd()), std::string("notes.txt - ") + kProgram);
  EXPECT_STREQ(main->title().text(), (std::string("notes.txt - ") + kProgram).c_str());
  // Without a document the name passed along plays no part, and the title falls back to the
  // program alone.
  application.setCurrentDocument(nullptr, "ignored");
  EXPECT_EQ(windowText(main->hwnd()), kProgram);

  HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  // The big icon comes first and the small one second. The system's own icon is shared, so nothing
  // here destroys it.
  main->setIcons(nullptr, icon);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(main->hwnd(), WM_GETICON, ICON_SMALL, 0)), icon);
  EXPECT_EQ(main->smallIcon(), icon);
  EXPECT_EQ(main->bigIcon(), nullptr);

  main->installMenu();
  HMENU bar = GetMenu(main->hwnd());
  EXPECT_EQ(menuTexts(bar), std::vector<std::string>({"&File", "&Options", "&Help"}));
  EXPECT_EQ(menuTexts(GetSubMenu(bar, 0)), std::vector<std::string>({"E&xit"}));
  EXPECT_EQ(menuTexts(GetSubMenu(bar, 1)), std::vector<std::string>({"Program", "Language"}));
  EXPECT_EQ(menuTexts(GetSubMenu(bar, 2)), std::vector<std::string>({"&Contents", "", "&About"}));
  pumpFor(100);
  // The caption buttons draw their glyphs in Marlett: a stand-in font would
  // show the letters "0 1 r" instead.
  EXPECT_EQ(faceOfFont(L"Marlett", SYMBOL_CHARSET), L"Marlett");
  DialogScripter::savePng(main->hwnd(), "mainWindow.png");

  // Exit of the File menu closes the window through the loop.
  HMenuPopupItem* file = main->menuBar()->findPopupMenu(nullptr, "&File");
  ASSERT_NE(file, nullptr);
  HMenuCommandItem* exit = static_cast<HMenuCommandItem*>(main->menuBar()->findItem(file, "E&xit"));
  ASSERT_NE(exit, nullptr);
  // A menu command has zero in the high word of wParam and the item's id in the low word, so the
  // bare id is enough. The id is looked up by title instead of being assumed.
  SendMessageA(main->hwnd(), WM_COMMAND, static_cast<WPARAM>(exit->id()), 0);
  EXPECT_TRUE(pumpFor(3000));
  EXPECT_EQ(application.mainWindow(), nullptr);
  settleThread();
}

// Runs the same minimise twice, with the option off and then on. The key area and the application
// are built anew in each pass, so the second does not start from the first one's settings.
TEST(HMainWindow, MinimisesIntoTheTrayOnlyWithTheOption) {
  for (int tray : {0, 1}) {
    settleThread();
    ProgramKeyArea area;
    storeNumber(kGuiKey, "trayminimize", static_cast<DWORD>(tray));
    FrameApplication application;
    HMainWindow* main = new HMainWindow(false);
    HWND window = main->hwnd();
    pumpFor(50);
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    pumpFor(50);
    if (!tray) {
      EXPECT_TRUE(IsIconic(window));
      // Minimised to the taskbar, a window still counts as visible to Windows; this is what tells
      // it apart from one hidden in the tray.
      EXPECT_TRUE(IsWindowVisible(window));
      EXPECT_EQ(main->handle()->flags & kInTrayFlag, 0u);
      EXPECT_FALSE(trayIconExists(window));
    } else {
      EXPECT_FALSE(IsWindowVisible(window));
      EXPECT_NE(main->handle()->flags & kInTrayFlag, 0u);
      EXPECT_TRUE(trayIconExists(window));
      // The minimised position is not one to come back to.
      EXPECT_EQ(application.settings()->mainX, HAppSettings::kDefaultMainX);
      // A double click on the icon brings the window back restored.
      SendMessageA(window, MSG_TRAY_NOTIFY, 1, WM_LBUTTONDBLCLK);
      pumpFor(50);
      EXPECT_TRUE(IsWindowVisible(window));
      EXPECT_FALSE(IsIconic(window));
      EXPECT_EQ(main->handle()->flags & (kInTrayFlag | kMinimisedFlag), 0u);
      EXPECT_FALSE(trayIconExists(window));
      // Sizes count again after the restore.
      MoveWindow(window, 90, 90, 500, 300, TRUE);
      pumpFor(50);
      EXPECT_EQ(application.settings()->mainWidth, 500);
    }
    delete main;
    EXPECT_TRUE(pumpFor(1000));
  }
  settleThread();
}

TEST(HMainWindow, ARefusedCloseKeepsTheTrayIconAndTheWindowGoingTakesIt) {
  settleThread();
  ProgramKeyArea area;
  storeNumber(kGuiKey, "trayminimize", 1);
  FrameApplication application;
  application.allowClose = 0;
  HMainWindow* main = new HMainWindow(false);
  HWND window = main->hwnd();
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Stops here if there is no icon, since the later checks that it stays or goes would prove
  // nothing.
  ASSERT_TRUE(trayIconExists(window));
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(trayIconExists(window));
  // A refusal ends the close at the question: "beforeMainWindowClose" is not logged, and the loop
  // goes on.
  EXPECT_EQ(application.log, std::vector<std::string>({"queryClose"}));
  EXPECT_FALSE(pumpFor(50));

  application.allowClose = 1;
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(trayIconExists(window));
  // The loop's end is taken up here, before the same application gets its second main window.
  EXPECT_TRUE(pumpFor(1000));

  // Deleted from the program while in the tray: the icon goes as well, and
  // nothing can reach the old handle afterwards.
  main = new HMainWindow(false);
  window = main->hwnd();
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(trayIconExists(window));
  delete main;
  EXPECT_FALSE(trayIconExists(window));
  EXPECT_EQ(mainWindowHandle, nullptr);
  EXPECT_EQ(application.mainWindow(), nullptr);
  EXPECT_TRUE(pumpFor(1000));
  settleThread();
}

// No main window is needed: the application builds the menus itself, and the test deletes what it
// gets.
TEST(HMainWindow, TrayMenuHoldsOptionsWhenThereAreAnyAndExit) {
  settleThread();
  ProgramKeyArea area;
  FrameApplication application;
  HMenu* tray = application.createTrayMenu();
  EXPECT_EQ(menuTexts(tray->handle()), std::vector<std::string>({"&Options", "E&xit"}));
  delete tray;
  application.withOptions = false;
  tray = application.createTrayMenu();
  EXPECT_EQ(menuTexts(tray->handle()), std::vector<std::string>({"E&xit"}));
  delete tray;
  HFrameBars* bars = application.createMainMenu();
  // Without options the main menu keeps its second popup and loses just "Program", while the tray
  // menu loses "&Options" altogether.
  EXPECT_EQ(menuTexts(GetSubMenu(bars->menuBar()->handle(), 1)), std::vector<std::string>({"Language"}));
  bars->destroyBars();
  delete bars;
}

TEST(HSdiFrame, ContentFillsTheRoomBetweenTheBars) {
  settleThread();
  ProgramKeyArea area;
  FrameApplication application;
  HSdiFrame* frame = new HSdiFrame;
  // Being made with the frame as parent is enough to become its content. The 10 by 10 size is a
  // placeholder that the layout replaces.
  HChildWindow* content = new HChildWindow(frame, 0, 0, 10, 10, 0);
  EXPECT_EQ(frame->content(), content);
  pumpFor(100);
  frame->notifySized();
  const HRect& client = frame->client();
  int top = frame->frameBars()->toolBar()->height();
  int bottom = frame->frameBars()->statusBar()->height();
  EXPECT_EQ(content->x(), 0);
  EXPECT_EQ(content->y(), top);
  EXPECT_EQ(content->width(), client.cx);
  // With a client area of 600 by 400, a tool bar of 28 and a status bar of 20, the content sits at
  // 0, 28 and measures 600 by 352.
  EXPECT_EQ(content->height(), client.cy - top - bottom);
  delete frame;
  EXPECT_TRUE(pumpFor(1000));
  settleThread();
}
