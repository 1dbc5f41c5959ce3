/*
 * Drives setup::install end to end on fake::FakePlatform. The scripted answers pick the app set
 * and the done action; the test then inspects the files under Documents\MyApps, the hidden
 * PowerShell run that makes shortcuts, the uninstall registry entry and any detached browser
 * start. It also covers the browser search order, EstimatedSize rounding, error texts for failed
 * folders and writes, and the rules for copying the uninstaller. A separate reader of the script's
 * quoted literals checks that awkward profile names never change the script's shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "dialogs.h"
#include "fake_platform.h"
#include "install.h"
#include "registry.h"
#include "scripts.h"
#include "text.h"

namespace {

// The first browser candidate, so machine() always finds a browser unless the environment is
// cleared.
const std::string chromePath = "C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe";
// Contents of the running program's own file. Its 5000 bytes enter the EstimatedSize total once
// copied as Uninstall.exe.
const std::string ownExe(5000, 'M');

// A machine with a profile folder, the three environment variables findBrowser reads, Chrome at
// its first candidate path, and the setup program in Downloads.
fake::FakePlatform machine(const std::string& profile = "C:\\Users\\user") {
  fake::FakePlatform p;
  p.profile = profile;
  p.addFolder(profile);
  p.environment = {{"ProgramFiles", "C:\\Program Files"},
                   {"ProgramFiles(x86)", "C:\\Program Files (x86)"},
                   {"LOCALAPPDATA", profile + "\\AppData\\Local"}};
  p.addFile(chromePath, "chrome");
  p.own = profile + "\\Downloads\\Setup.exe";
  p.addFile(p.own, ownExe);
  return p;
}

std::string appOf(const fake::FakePlatform& p) { return p.profile + "\\Documents\\MyApps"; }

std::uint64_t payloadBytes(const setup::Payload& payload) {
  std::uint64_t total = 0;
  // Counts every payload file, including the inbox file, which matches only when that file did not
  // exist beforehand.
  for (const setup::PayloadFile& f : payload) total += f.size;
  return total;
}

std::uint32_t estimatedSize(const fake::FakePlatform& p) {
  // The fake registry is keyed by lower-cased key paths. A missing key or value returns a
  // sentinel, so the comparisons fail instead of reading as zero.
  const auto key = p.registry.find(setup::lowerCase(setup::uninstallKey));
  if (key == p.registry.end() || !key->second.count("EstimatedSize")) return 0xDEADBEEF;
  const std::vector<std::uint8_t>& d = key->second.at("EstimatedSize").data;
  // Little-endian 32-bit value. The top byte is widened before the shift, so bit 31 is never
  // shifted into a signed int.
  return d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24);
}

// A payload made of given names and sizes, for totals and copy rules.
struct TestPayload {
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<setup::PayloadFile> files;
  explicit TestPayload(std::vector<std::pair<std::string, std::string>> e) : entries(std::move(e)) {
    // The PayloadFile entries point into the strings held in entries, so they stay valid only
    // while this object lives. view() hands out a non-owning view of them.
    for (const auto& [name, data] : entries) files.push_back({name.c_str(), data.data(), data.size()});
  }
  setup::Payload view() const { return {files.data(), files.size()}; }
};

TEST(Install, FullInstallLaysOutEverything) {
  fake::FakePlatform p = machine();
  // 101 chooses all apps, and 202 closes the done dialog without starting a browser.
  p.answers = {101, 202};
  const setup::Payload payload = setup::embeddedPayload();
  setup::install(p, payload);

  const std::string app = appOf(p);
  EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Install Va Varudidud Toolden", "All set!"}));
  EXPECT_EQ(p.filesIn(app),
            (std::vector<std::string>{"Uninstall.exe", "skillwick.html", "skillwick5.ico", "tobbin-inbox.js",
                                      "tobbin.html", "tobbin.ico", "toolden.html", "toolden5.ico"}));
  for (const setup::PayloadFile& f : payload) EXPECT_EQ(p.read(app + "\\" + f.name), std::string(f.data, f.size));
  EXPECT_EQ(p.read(app + "\\Uninstall.exe"), ownExe);
  ASSERT_EQ(p.hiddenRuns.size(), 1u);
  EXPECT_EQ(p.hiddenRuns[0].args.back(),
            setup::installScript({setup::apps[0], setup::apps[1], setup::apps[2]}, chromePath, app));
  // Integer division rounds down: (payload bytes + 5000) / 1024.
  EXPECT_EQ(estimatedSize(p), (payloadBytes(payload) + ownExe.size()) / 1024);
  EXPECT_EQ(p.dialogs[1].text, std::string(setup::doneDialog(true).text));
  EXPECT_TRUE(p.detachedStarts.empty());
}

TEST(Install, WithoutTheLearningAppAndOpeningToolden) {
  fake::FakePlatform p = machine("C:\\Users\\user one");
  // 102 leaves out the learning app (apps[1], the skillwick files), and 201 opens Toolden.
  p.answers = {102, 201};
  setup::install(p, setup::embeddedPayload());

  const std::string app = appOf(p);
  EXPECT_EQ(p.filesIn(app), (std::vector<std::string>{"Uninstall.exe", "tobbin-inbox.js", "tobbin.html", "tobbin.ico",
                                                      "toolden.html", "toolden5.ico"}));
  ASSERT_EQ(p.hiddenRuns.size(), 1u);
  EXPECT_EQ(p.hiddenRuns[0].args.back(), setup::installScript({setup::apps[0], setup::apps[2]}, chromePath, app));
  ASSERT_EQ(p.dialogs.size(), 2u);
  // 29 is the length of "Toolden and Tobbin are ready.".
  EXPECT_EQ(p.dialogs[1].text->substr(0, 29), "Toolden and Tobbin are ready.");
  ASSERT_EQ(p.detachedStarts.size(), 1u);
  EXPECT_EQ(p.detachedStarts[0].program, chromePath);
  // The space in the profile becomes %20 and backslashes become forward slashes in the file URL.
  EXPECT_EQ(p.detachedStarts[0].args,
            (std::vector<std::string>{"--app=file:///C:/Users/user%20one/Documents/MyApps/toolden.html"}));
}

TEST(Install, UpdateWhenThePageOrTheEntryIsThere) {
  struct Case {
    const char* name;
    void (*prepare)(fake::FakePlatform&);
    bool update;
  };
  // The update wording appears when toolden.html exists as a file or a folder, or when the
  // uninstall key exists. Other app files alone do not count.
  const Case cases[] = {
      {"fresh machine", [](fake::FakePlatform&) {}, false},
      {"main page present", [](fake::FakePlatform& p) { p.addFile(appOf(p) + "\\toolden.html", "x"); }, true},
      {"main page name taken by a folder", [](fake::FakePlatform& p) { p.addFolder(appOf(p) + "\\toolden.html"); },
       true},
      {"entry left, folder gone",
       [](fake::FakePlatform& p) { p.registry[setup::lowerCase(setup::uninstallKey)]; }, true},
      {"other files only", [](fake::FakePlatform& p) { p.addFile(appOf(p) + "\\tobbin.html", "x"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakePlatform p = machine();
    c.prepare(p);
    p.answers = {2};
    setup::install(p, setup::embeddedPayload());
    ASSERT_EQ(p.dialogs.size(), 1u);
    const std::string verb = c.update ? "Update" : "Install";
    EXPECT_EQ(p.dialogs[0].title, verb + " Va Varudidud Toolden");
    // 9 and 19 are the lengths of " all apps" and " Toolden and Tobbin", so only the first line of
    // each label is compared.
    EXPECT_EQ(p.dialogs[0].buttons[0].label->substr(0, verb.size() + 9), verb + " all apps");
    EXPECT_EQ(p.dialogs[0].buttons[1].label->substr(0, verb.size() + 19), verb + " Toolden and Tobbin");
    EXPECT_EQ(p.openKeyCount(), 0u);
  }
}

TEST(Install, BackingOutOfTheChoiceChangesNothing) {
  // Every answer other than 101 and 102 backs out, including 0 from a dialog that could not be
  // shown.
  for (const std::int32_t answer : {2, 0, 7, 201, 301}) {
    fake::FakePlatform p = machine();
    // Existing comment aside, with no browser a started search would show another dialog, which
    // the titles check below would catch.
    p.environment.clear();  // no browser either: the search must not even start
    p.answers = {answer};
    setup::install(p, setup::embeddedPayload());
    EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Install Va Varudidud Toolden"})) << answer;
    EXPECT_FALSE(p.exists(appOf(p))) << answer;
    EXPECT_TRUE(p.writes.empty());
    EXPECT_TRUE(p.hiddenRuns.empty());
    EXPECT_TRUE(p.regCreates.empty());
  }
}

TEST(Install, NoBrowserFoundAfterChoosing) {
  fake::FakePlatform p = machine();
  p.environment.clear();
  // The browser search comes after the choice, so the choice dialog shows first. The no-browser
  // dialog is answered with OK, and nothing gets written.
  p.answers = {101, 1};
  setup::install(p, setup::embeddedPayload());
  EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Install Va Varudidud Toolden", "No web browser found"}));
  EXPECT_EQ(p.dialogs[1].config.dwCommonButtons, 1u);
  EXPECT_FALSE(p.exists(appOf(p)));
  EXPECT_TRUE(p.writes.empty());
}

TEST(FindBrowser, TenCandidatesInOrder) {
  // P, X and L stand for ProgramFiles, ProgramFiles(x86) and LOCALAPPDATA. Edge tries X before P,
  // while the other browsers try P first. L is never tried for Edge.
  EXPECT_EQ(setup::browserCandidates("P", "X", "L"),
            (std::vector<std::string>{
                "P\\Google\\Chrome\\Application\\chrome.exe", "X\\Google\\Chrome\\Application\\chrome.exe",
                "L\\Google\\Chrome\\Application\\chrome.exe", "X\\Microsoft\\Edge\\Application\\msedge.exe",
                "P\\Microsoft\\Edge\\Application\\msedge.exe", "P\\BraveSoftware\\Brave-Browser\\Application\\brave.exe",
                "L\\BraveSoftware\\Brave-Browser\\Application\\brave.exe",
                "X\\AVAST Software\\Browser\\Application\\AvastBrowser.exe",
                "P\\AVAST Software\\Browser\\Application\\AvastBrowser.exe",
                "L\\AVAST Software\\Browser\\Application\\AvastBrowser.exe"}));
  // An empty variable leaves a path that starts at the drive root.
  EXPECT_EQ(setup::browserCandidates("", "", "")[0], "\\Google\\Chrome\\Application\\chrome.exe");
}

TEST(FindBrowser, FirstFileThatIsNotAFolder) {
  const std::string pf = "C:\\Program Files", x86 = "C:\\Program Files (x86)", lad = "C:\\Users\\u\\AppData\\Local";
  const std::string chrome = "\\Google\\Chrome\\Application\\chrome.exe";
  const std::string edge = "\\Microsoft\\Edge\\Application\\msedge.exe";
  const std::string brave = "\\BraveSoftware\\Brave-Browser\\Application\\brave.exe";
  const std::string avast = "\\AVAST Software\\Browser\\Application\\AvastBrowser.exe";
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string chosen;
  };
  // The chosen path is the first candidate, in the order above, that exists as a file. A folder
  // with the same name is skipped, and no match gives an empty string.
  const Case cases[] = {
      {"none", {}, {}, ""},
      {"chrome before everything", {lad + avast, pf + chrome, x86 + edge}, {}, pf + chrome},
      {"edge under (x86) before the 64-bit folder", {pf + edge, x86 + edge}, {}, x86 + edge},
      {"a folder is passed over", {x86 + chrome}, {pf + chrome}, x86 + chrome},
      {"only folders", {}, {pf + chrome, pf + edge}, ""},
      {"user-local chrome before edge", {lad + chrome, x86 + edge}, {}, lad + chrome},
      {"brave before avast", {x86 + avast, lad + brave}, {}, lad + brave},
      {"last candidate", {lad + avast}, {}, lad + avast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakePlatform p;
    p.environment = {{"ProgramFiles", pf}, {"ProgramFiles(x86)", x86}, {"LOCALAPPDATA", lad}};
    for (const std::string& f : c.files) p.addFile(f, "exe");
    for (const std::string& f : c.folders) p.addFolder(f);
    EXPECT_EQ(setup::findBrowser(p), c.chosen);
  }
}

TEST(FindBrowser, UnsetVariableLeavesAPathFromTheDriveRoot) {
  fake::FakePlatform p;
  p.environment = {{"LOCALAPPDATA", "C:\\L"}};
  // With both variables for Program Files unset, the root path is the first candidate, so it wins
  // over the LOCALAPPDATA copy.
  p.addFile("\\Google\\Chrome\\Application\\chrome.exe", "exe");
  p.addFile("C:\\L\\Google\\Chrome\\Application\\chrome.exe", "exe");
  EXPECT_EQ(setup::findBrowser(p), "\\Google\\Chrome\\Application\\chrome.exe");
}

TEST(Install, InboxFileIsKeptAndNotCounted) {
  // Two 1 KB files. An existing inbox is neither overwritten nor counted: 1024 bytes give 1 KB,
  // while a freshly written inbox gives 2048 bytes, or 2 KB.
  const TestPayload payload({{"tobbin-inbox.js", std::string(1024, 'i')}, {"toolden.html", std::string(1024, 't')}});
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "inbox present" : "inbox missing");
    fake::FakePlatform p = machine();
    // No own path, so no uninstaller copy adds to the total.
    p.own = "";
    const std::string inbox = appOf(p) + "\\tobbin-inbox.js";
    if (existing) p.addFile(inbox, "window.__tobbin&&__tobbin([{\"id\":\"q1\"}]);\n");
    p.answers = {101, 202};
    setup::install(p, payload.view());
    EXPECT_EQ(p.read(inbox), existing ? "window.__tobbin&&__tobbin([{\"id\":\"q1\"}]);\n" : std::string(1024, 'i'));
    EXPECT_EQ(estimatedSize(p), existing ? 1u : 2u);
  }
}

TEST(Install, EstimatedSizeCountsWrittenBytesInKilobytes) {
  struct Case {
    std::size_t payload;
    std::size_t ownSize;  // 0: no own path
    std::optional<std::uint64_t> copyLimit;
    std::uint32_t kb;
  };
  // 1000 + 24 = 1024 gives 1 KB. With copyLimit 24, the copy of the 100-byte own file stops after
  // 24 bytes and counts only those, so 1024 gives 1. A limit of 23 gives 1023, which gives 0.
  const Case cases[] = {
      {1023, 0, {}, 0}, {1024, 0, {}, 1}, {2047, 0, {}, 1}, {2048, 0, {}, 2},
      {1000, 24, {}, 1},   // the uninstaller copy counts
      {1000, 100, 24, 1},  // so does a copy that stopped early, by what it copied
      {1000, 100, 23, 0},
  };
  for (const Case& c : cases) {
    const TestPayload payload({{"toolden.html", std::string(c.payload, 'x')}});
    fake::FakePlatform p = machine();
    if (c.ownSize == 0) {
      p.own = "";
    } else {
      p.addFile(p.own, std::string(c.ownSize, 'M'));
    }
    p.copyLimit = c.copyLimit;
    p.answers = {101, 202};
    setup::install(p, payload.view());
    EXPECT_EQ(estimatedSize(p), c.kb) << c.payload << " + " << c.ownSize;
  }
  EXPECT_EQ(setup::estimatedSizeKB(0), 0u);
  EXPECT_EQ(setup::estimatedSizeKB(1023), 0u);
  EXPECT_EQ(setup::estimatedSizeKB(1024), 1u);
  EXPECT_EQ(setup::estimatedSizeKB(2047), 1u);
  // 2^50 bytes is 2^40 KB, which does not fit in 32 bits, so the value saturates at 0xFFFFFFFF.
  EXPECT_EQ(setup::estimatedSizeKB(std::uint64_t(1) << 50), 0xFFFFFFFFu);
}

TEST(Install, FolderNamedLikeTheMainPage) {
  fake::FakePlatform p = machine();
  const std::string app = appOf(p);
  // A folder with the main page's name makes this an update, and opening it for writing then fails
  // with code 5.
  p.addFolder(app + "\\toolden.html");
  // Maps error codes to the system text the fake reports for them.
  p.messages[5] = "Access is denied.";
  p.answers = {101, 1};
  setup::install(p, setup::embeddedPayload());
  EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Update Va Varudidud Toolden", "Could not copy the app files"}));
  EXPECT_EQ(p.dialogs[1].text, app + "\\toolden.html\n\nopen " + app + "\\toolden.html: Access is denied.");
  // Files written before the failure stay in place. Uninstall.exe, the shortcut script and the
  // registry entry are not made.
  EXPECT_EQ(p.filesIn(app), (std::vector<std::string>{"skillwick.html", "skillwick5.ico", "tobbin-inbox.js",
                                                      "tobbin.html", "tobbin.ico"}));
  EXPECT_TRUE(p.hiddenRuns.empty());
  EXPECT_TRUE(p.regCreates.empty());
}

TEST(Install, WriteFailuresNameTheOperation) {
  struct Case {
    std::string operation;
    std::uint32_t code;
    std::string message;
  };
  const Case cases[] = {{"open", 32, "The process cannot access the file because it is being used by another process."},
                        {"write", 112, "There is not enough space on the disk."},
                        {"close", 1117, "The request could not be performed because of an I/O device error."}};
  for (const Case& c : cases) {
    fake::FakePlatform p = machine();
    const std::string target = appOf(p) + "\\tobbin.html";
    // Makes writing this path fail at the named step with the given code. The error line then
    // reads "<step> <path>: <message>".
    p.writeFails[target] = {c.operation, c.code};
    p.messages[c.code] = c.message;
    p.answers = {102, 1};
    setup::install(p, setup::embeddedPayload());
    ASSERT_EQ(p.dialogs.size(), 2u);
    EXPECT_EQ(p.dialogs[1].title, std::string("Could not copy the app files"));
    EXPECT_EQ(p.dialogs[1].text, target + "\n\n" + c.operation + " " + target + ": " + c.message);
    // The copy stops at tobbin.html, and only the inbox file written before it remains.
    EXPECT_EQ(p.filesIn(appOf(p)), (std::vector<std::string>{"tobbin-inbox.js"}));
  }
}

TEST(Install, FolderNotCreatable) {
  fake::FakePlatform p = machine();
  // Creating the app folder fails on the Documents component. The message names the full app
  // folder first, then the component that failed.
  p.mkdirFails[p.profile + "\\Documents"] = 5;
  p.messages[5] = "Access is denied.";
  p.answers = {101, 1};
  setup::install(p, setup::embeddedPayload());
  EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Install Va Varudidud Toolden", "Could not create the app folder"}));
  EXPECT_EQ(p.dialogs[1].text, appOf(p) + "\n\nmkdir C:\\Users\\user\\Documents: Access is denied.");
  EXPECT_TRUE(p.writes.empty());
  EXPECT_TRUE(p.hiddenRuns.empty());
}

TEST(Install, UninstallerCopyRules) {
  struct Case {
    const char* name;
    // The existing comment describes the '|' convention. The own path is compared to
    // app\Uninstall.exe without regard to letter case.
    std::string own;  // relative to the app folder when it starts with '|'
    bool ownExists;
    bool copied;
  };
  const Case cases[] = {
      {"from downloads", "C:\\Users\\user\\Downloads\\Setup.exe", true, true},
      {"already the uninstaller", "|\\Uninstall.exe", true, false},
      {"already the uninstaller, other case", "c:\\users\\USER\\documents\\myapps\\UNINSTALL.EXE", true, false},
      {"own path unknown", "", false, false},
      {"own file unreadable", "C:\\Users\\user\\Downloads\\Gone.exe", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TestPayload payload({{"toolden.html", std::string(2048, 't')}});
    fake::FakePlatform p = machine();
    const std::string app = appOf(p);
    p.own = (!c.own.empty() && c.own[0] == '|') ? app + c.own.substr(1) : c.own;
    if (c.ownExists) p.addFile(p.own, std::string(1024, 'E'));
    p.answers = {101, 202};
    setup::install(p, payload.view());
    EXPECT_EQ(p.shownTitles().back(), "All set!");
    // The 2048-byte page gives 2 KB, and a copied 1024-byte uninstaller raises that to 3.
    EXPECT_EQ(estimatedSize(p), c.copied ? 3u : 2u);
    const bool written = std::count(p.writes.begin(), p.writes.end(), app + "\\Uninstall.exe") > 0;
    EXPECT_EQ(written, c.copied);
  }
}

TEST(Install, ShortcutScriptFailing) {
  struct Case {
    setup::ProcessRun run;
    std::string tail;
  };
  // Any output from the run is appended after the "could not be made" line. The second case has
  // none.
  const Case cases[] = {{{true, 1, "New-Object : Cannot create\r\n"}, "New-Object : Cannot create\r\n"},
                        {{false, 0, ""}, ""}};
  for (const Case& c : cases) {
    fake::FakePlatform p = machine();
    // An earlier entry makes this an update. It must keep its single value when the shortcuts
    // fail, because no registry key is created.
    p.registry[setup::lowerCase(setup::uninstallKey)]["DisplayVersion"] = {1, {'o', 0, 0, 0}};
    p.hiddenResults = {c.run};
    p.answers = {101, 1};
    setup::install(p, setup::embeddedPayload());
    EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Update Va Varudidud Toolden", "Almost done"}));
    EXPECT_EQ(p.dialogs[1].text,
              "The apps were copied to:\n" + appOf(p) + "\n\nbut the shortcuts could not be made:\n" + c.tail);
    EXPECT_TRUE(p.regCreates.empty());  // the earlier entry stays as it was
    EXPECT_EQ(p.registry.begin()->second.size(), 1u);
    // All 8 files were still copied before the script ran.
    EXPECT_EQ(p.filesIn(appOf(p)).size(), 8u);
  }
}

TEST(Install, RegistryNotWritableStillEndsWithDone) {
  fake::FakePlatform p = machine();
  // A failing registry create (code 5) is not reported, and the run still ends on the done dialog.
  p.regCreateResult = 5;
  p.answers = {101, 202};
  setup::install(p, setup::embeddedPayload());
  EXPECT_EQ(p.shownTitles().back(), "All set!");
}

TEST(Install, DoneDialogAnswers) {
  struct Case {
    std::int32_t answer;
    bool starts;
    bool startSucceeds;
  };
  // Only 201 starts the browser. Close, Cancel and 0 start nothing, and a failed start shows no
  // extra dialog.
  for (const Case& c : {Case{201, true, true}, Case{201, true, false}, Case{202, false, true}, Case{2, false, true},
                        Case{0, false, true}}) {
    fake::FakePlatform p = machine();
    p.detachedStartSucceeds = c.startSucceeds;
    p.answers = {102, c.answer};
    setup::install(p, setup::embeddedPayload());
    EXPECT_EQ(p.detachedStarts.size(), c.starts ? 1u : 0u) << c.answer;
    EXPECT_EQ(p.dialogs.size(), 2u) << c.answer;  // a browser that did not start is not reported
  }
}

// An independent reader of PowerShell single-quoted strings: returns the decoded literals and
// the script with each literal replaced by '<>', so two scripts can be compared for shape.
bool isSingleQuoteAt(const std::string& s, std::size_t i, std::size_t& length) {
  // Besides the ASCII quote, a three-byte sequence E2 80 followed by 98 through 9B also counts as
  // a quote, with length 3. A name containing one must therefore be doubled just like an ASCII
  // quote.
  if (s[i] == '\'') return length = 1, true;
  if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
      static_cast<unsigned char>(s[i + 2]) >= 0x98 && static_cast<unsigned char>(s[i + 2]) <= 0x9B) {
    return length = 3, true;
  }
  return false;
}

// Copies characters outside quotes into shape. At an opening quote it reads up to the closing
// quote, where two quote marks in a row count as one, then records the literal and writes '<>'
// into shape. An unterminated literal adds a failure and returns what was read so far.
std::vector<std::string> readLiterals(const std::string& script, std::string& shape) {
  std::vector<std::string> literals;
  shape.clear();
  std::size_t i = 0, n = 0;
  while (i < script.size()) {
    if (!isSingleQuoteAt(script, i, n)) {
      shape += script[i++];
      continue;
    }
    i += n;
    std::string literal;
    for (;;) {
      if (i >= script.size()) {
        ADD_FAILURE() << "unterminated literal";
        return literals;
      }
      std::size_t m = 0;
      if (isSingleQuoteAt(script, i, m)) {
        std::size_t k = 0;
        if (i + m < script.size() && isSingleQuoteAt(script, i + m, k)) {
          literal += script.substr(i, m);  // a doubled quote stands for the first one
          i += m + k;
          continue;
        }
        i += m;
        break;
      }
      literal += script[i++];
    }
    literals.push_back(literal);
    shape += "'<>'";
  }
  return literals;
}

std::string pathOfUrl(const std::string& url) {
  EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
  std::string path;
  for (std::size_t i = 8; i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size()) {
      path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      EXPECT_NE(url[i], '#') << "a hash would cut the path: " << url;
      path += url[i] == '/' ? '\\' : url[i];
    }
  }
  return path;
}

TEST(Install, AwkwardUserNamesGiveCorrectScriptUrlAndEntry) {
  fake::FakePlatform plain = machine();
  plain.answers = {101, 201};
  setup::install(plain, setup::embeddedPayload());
  std::string plainShape;
  // The shape of the plain profile's script is the baseline. Every awkward name below must give
  // exactly the same shape.
  readLiterals(plain.hiddenRuns.at(0).args.back(), plainShape);

  // Names with ASCII and three-byte quotes, variable and escape syntax, percent and hash signs,
  // non-ASCII letters, shell punctuation, and a string that tries to close the quote.
  const std::vector<std::string> names = {
      "user one", "O'Brien", "O\xE2\x80\x99" "Brien", "\xE2\x80\x98x\xE2\x80\x9B", "x$env:USERNAME", "a`b`$c",
      "100%", "100%20off", "C#dev", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F",
      "a;b&c(d)", "'; Remove-Item C:\\ -Recurse; '"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    fake::FakePlatform p = machine("C:\\Users\\" + name);
    p.answers = {101, 201};
    setup::install(p, setup::embeddedPayload());
    const std::string app = appOf(p);
    ASSERT_EQ(p.hiddenRuns.size(), 1u);

    std::string shape;
    const std::vector<std::string> literals = readLiterals(p.hiddenRuns[0].args.back(), shape);
    EXPECT_EQ(shape, plainShape);  // the folder never leaks out of its quotes
    // Six fixed literals come first, then six for each app row, then four for the uninstall
    // shortcut. Their order is part of the expected result.
    std::vector<std::string> expected = {"Stop", "Desktop", "Programs", "Va Varudidud", "Toolden.lnk", "Skillwick.lnk"};
    for (const setup::AppRow& row : setup::apps) {
      expected.insert(expected.end(), {std::string(row.name) + ".lnk", chromePath,
                                       "--app=\"" + setup::fileURL(app + "\\" + row.page) + "\"",
                                       app + "\\" + row.icon + ",0", app, row.name});
    }
    expected.insert(expected.end(), {"Uninstall Va Varudidud.lnk", app + "\\Uninstall.exe", "/uninstall", app});
    EXPECT_EQ(literals, expected);

    ASSERT_EQ(p.detachedStarts.size(), 1u);
    const std::string arg = p.detachedStarts[0].args.at(0);
    ASSERT_EQ(arg.rfind("--app=", 0), 0u);
    EXPECT_EQ(pathOfUrl(arg.substr(6)), app + "\\toolden.html");
    // Index 8 is the first app's --app argument, after the 6 fixed literals and that app's
    // shortcut name and browser path. The substr drops the 7 characters of --app=" and the closing
    // quote.
    const std::string shortcutArgument = literals[8];
    EXPECT_EQ(pathOfUrl(shortcutArgument.substr(7, shortcutArgument.size() - 8)), app + "\\toolden.html");

    const auto& values = p.registry.at(setup::lowerCase(setup::uninstallKey));
    std::u16string units;
    const std::vector<std::uint8_t>& location = values.at("InstallLocation").data;
    // InstallLocation is stored as UTF-16LE bytes, and each pair of bytes forms one unit. toUtf8
    // reads up to the first NUL, so any terminator is left out.
    for (std::size_t i = 0; i + 1 < location.size(); i += 2) units += char16_t(location[i] | (location[i + 1] << 8));
    EXPECT_EQ(setup::toUtf8(units.c_str()), app);
    EXPECT_EQ(p.filesIn(app).size(), 8u);
  }
}

}  // namespace
