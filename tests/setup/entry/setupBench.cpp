// Times, in one Wine session, headless installations by the setup program
// (steered like the driver, with a fresh folder each round) and beside them
// the plain copy of the same six payload files with CopyFile.
//
//   setupBench <setup program> <payload folder> <scratch folder> [rounds]
//
// Prints the median of each figure and the ratio of the installer's copy
// phase (its transfer page shown until it goes) to the plain copy.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/setup/remoteDialogs.h"
#include "tests/setup/shellLeftovers.h"

namespace {
const char* const kPayload[] = {"morvanta.exe", "morvanta.chm", "htmltag.mvd",
                                "license.txt",  "morvanta.mvq", "uninstaller.exe"};

double now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Install {
  bool finished = false;
  double total = 0;        // start of the program to its closing message
  double afterWizard = 0;  // Finish to the closing message
  double copy = 0;         // the transfer page shown until it goes
};

Install install(const std::string& program, const std::string& folder) {
  Install result;
  const double start = now();
  remoteDialogs::Process setup(program);
  HWND list = setup.waitFor("Select language");
  if (!list) return result;
  remoteDialogs::click(list, "&Ok");
  HWND licence = setup.waitFor("Morvanta Setup - Step 1 of 2 - ");
  if (!licence) return result;
  remoteDialogs::tickCheckBoxes(licence);
  remoteDialogs::click(licence, "Forward    >>");
  HWND page = setup.waitFor("Morvanta Setup - Step 2 of 2 - ");
  if (!page) return result;
  std::vector<HWND> edits = remoteDialogs::editors(page);
  if (edits.empty()) return result;
  SendMessageA(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
  const double finish = now();
  remoteDialogs::click(page, "Finish");
  int which = -1;
  HWND next = setup.waitForAny({"File transfer", "Installer", "Morvanta installion"}, &which);
  if (next && which == 0) {
    const double shown = now();
    while (IsWindow(next) && IsWindowVisible(next)) Sleep(1);
    result.copy = now() - shown;
    next = setup.waitForAny({"Installer", "Morvanta installion"}, &which);
    ++which;
  }
  if (!next || which != 1) return result;
  const double end = now();
  result.total = end - start;
  result.afterWizard = end - finish;
  PostMessageA(next, WM_COMMAND, IDOK, 0);
  result.finished = setup.exitCode() == 0;
  return result;
}

double plainCopy(const std::string& payload, const std::string& folder) {
  CreateDirectoryA(folder.c_str(), nullptr);
  const double start = now();
  for (const char* name : kPayload)
    if (!CopyFileA((payload + "\\" + name).c_str(), (folder + "\\" + name).c_str(), FALSE)) return -1;
  return now() - start;
}

void removeTree(const std::string& folder) {
  for (const char* name : kPayload) DeleteFileA((folder + "\\" + name).c_str());
  DeleteFileA((folder + "\\uninstall.dat").c_str());
  RemoveDirectoryA(folder.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::printf("usage: setupBench <setup program> <payload folder> <scratch folder> [rounds]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string payload = argv[2];
  const std::string scratch = argv[3];
  const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
  CreateDirectoryA(scratch.c_str(), nullptr);
  std::vector<double> totals, afterWizard, copies, plain;
  // Taking turns, so that both see the same machine.
  for (int round = 0; round < rounds; ++round) {
    const std::string copied = scratch + "\\plain" + std::to_string(round);
    const double seconds = plainCopy(payload, copied);
    removeTree(copied);
    if (seconds < 0) {
      std::printf("setupBench: CopyFile failed\n");
      return 1;
    }
    plain.push_back(seconds);
    const std::string folder = scratch + "\\install" + std::to_string(round);
    ShellLeftovers leftovers;
    Install run = install(program, folder);
    removeTree(folder);
    if (!run.finished || run.copy <= 0) {
      std::printf("setupBench: installation round %d did not finish\n", round);
      return 1;
    }
    totals.push_back(run.total);
    afterWizard.push_back(run.afterWizard);
    copies.push_back(run.copy);
  }
  const double copyMedian = median(copies);
  const double plainMedian = median(plain);
  std::printf("rounds: %d (medians)\n", rounds);
  std::printf("install, start to closing message: %.3f s\n", median(totals));
  std::printf("install, Finish to closing message: %.3f s\n", median(afterWizard));
  std::printf("install, copy phase (transfer page shown): %.3f s\n", copyMedian);
  std::printf("CopyFile of the same six files: %.3f s\n", plainMedian);
  std::printf("copy phase / CopyFile: %.2f\n", plainMedian > 0 ? copyMedian / plainMedian : 0.0);
  return 0;
}
