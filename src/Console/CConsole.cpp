/*
 * Gathers printed text, typed input and past commands, and turns them into the text of a sliding
 * panel on each frame. Key and text events edit mInputLine, Return hands it to CCommands, and
 * Print fills mOutputLines; FrameStarted then moves the panel and rebuilds the shown text from
 * both. The drawables may be missing, so code that uses them tests the pointers first and the rest
 * goes on without them. mHistoryPosition points into m_LastCommands and must be set anew when
 * entries are dropped from that list.
 */
#include "Console/CConsole.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "GUI/Localization/CLocalizator.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include "Utils/FileUtils.h"
#include "Utils/KeyCodes.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"
#include "Utils/WideFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <vector>

namespace {

const size_t kPrintfUsed = 32767;  // places used, the terminating null included
// Far more than ten typed lines; a bigger file is not a history.
const size_t kMaxHistoryBytes = size_t(16) << 20;

const int kPanelLayer = 4;
const int kTextLayer = 3;

// The inverse of the reading: a letter of the cheat sheet goes back as its byte
// pair, a byte that stood for itself (a negative character) as that byte, and
// a typed letter beyond both as UTF-8. A line read from the file is therefore
// written back byte for byte.
std::string EncodeHistoryLine(const std::wstring& command)
{
    std::string line;
    for (wchar_t c : command) {
        // Where wchar_t is signed, negative characters take this branch too: -61 & 0xFF is 195,
        // the byte 0xC3.
        if (c < 0x80) {
            line += static_cast<char>(c & 0xFF);
            continue;
        }
        auto letter = std::find_if(StringUtils::translators.begin(), StringUtils::translators.end(),
                                   [c](const StringUtils::STranslator& t) { return t.Code == c; });
        if (letter != StringUtils::translators.end()) {
            line += static_cast<char>(letter->First);
            line += static_cast<char>(letter->Second);
        } else {
            StringUtils::AppendUTF8(line, c);
        }
    }
    return line;
}

bool IsValidChar(wchar_t c)
{
    return StringUtils::ValidChars.find(c) != std::wstring::npos;
}

}  // namespace

CConsole::CConsole()
    : mWidth(70),
      mHeight(15),
      mCharacterSize(18),
      mVisible(false),
      mPanel(nullptr),
      mText(nullptr),
      mPanelY(-300.0f),
      mTimeToNextCursorBlink(0.0f)
{
    // While the list is empty this is end(), which must not be read; the two history methods
    // return early then, and the first added command moves it to a real entry.
    mHistoryPosition = m_LastCommands.end();
    fprintf(stderr, "CConsole::CConsole()\n");
    CCommands::GetSingleton();
    // The panel starts just above the window: with a height of 600 its top edge is at -300.
    mPanelY = -CGameOptions::GetSingleton()->mHeight / 2.0f;
    CreateDrawables();
    mListening.ListenToFrames(this);
    mListening.ListenToKeys(this);
    Print(CLocalizator::GetSingleton()->GetText("CONSOLE_WELCOME"));
    LoadHistory();
}

CConsole::~CConsole()
{
    fprintf(stderr, "CConsole::~CConsole()\n");
    // Cleanup writes the history from m_LastCommands, so it has to run before the list is cleared.
    Cleanup();
    mOutputLines.clear();
    m_LastCommands.clear();
}

void CConsole::CreateDrawables()
{
    using System::Resource::CResourceManager;
    CDrawableManager* drawables = CDrawableManager::GetSingleton();
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    // Without a window the layout falls back to 800 by 600.
    const float windowWidth = window ? static_cast<float>(window->getSize().x) : 800.0f;
    const float windowHeight = window ? static_cast<float>(window->getSize().y) : 600.0f;

    mPanel = drawables->CreateHudSprite(kPanelLayer);
    if (mPanel) {
        if (System::Resource::CImage* image = CResourceManager::GetSingleton()->GetImage("data/GUI/console.png"))
            mPanel->GetSFSprite()->SetImage(image);
        else
            fprintf(stderr, "error: CConsole::CConsole(): Unable to load backgroundImage, continuing anyway\n");
        mPanel->GetSFSprite()->Resize(windowWidth, windowHeight / 2.0f);
    }

    mText = drawables->CreateHudStaticText(kTextLayer);
    if (mText) {
        const std::string font = CLocalizator::GetSingleton()->GetFont(GUI::LFT_CONSOLE);
        std::map<std::string, std::string> params{{"name", font}, {"charsize", std::to_string(mCharacterSize)}};
        CResourceManager::GetSingleton()->LoadFont(params, 0);
        if (CResourceManager::GetSingleton()->GetFont(font))
            mText->SetFont(font, mCharacterSize);
        else
            fprintf(stderr, "error: CConsole::CConsole(): Unable to load font, continuing anyway\n");
        mText->SetFontSize(mCharacterSize);
        mText->SetPosition(0.0f, 0.0f);
    }
    if (mPanel)
        mPanel->GetSFSprite()->SetPosition(0.0f, -windowHeight / 2.0f);
}

// May run before the destructor and then again from it: the pointers are null the second time, and
// SaveHistory returns at once unless there are still unsaved commands.
void CConsole::Cleanup()
{
    fprintf(stderr, "CConsole::Cleanup()\n");
    if (CDrawableManager::Exists()) {
        if (mText)
            CDrawableManager::GetSingleton()->DestroyDrawable(mText);
        if (mPanel)
            CDrawableManager::GetSingleton()->DestroyDrawable(mPanel);
    } else {
        // The drawing list went first (tests tear singletons down); ours alone.
        delete mText;
        delete mPanel;
    }
    mText = nullptr;
    mPanel = nullptr;
    SaveHistory();
}

// Splits the text at line breaks and wraps each part at mWidth. An empty text still adds one empty
// line, and a text that ends in a line break adds an empty line after it.
void CConsole::Print(const std::wstring& text)
{
    fprintf(stderr, "%ls\n", text.c_str());
    size_t start = 0;
    while (true) {
        size_t end = text.find(L'\n', start);
        const size_t length = (end == std::wstring::npos ? text.size() : end) - start;
        // Cut by offset: erasing from the front of a long text would copy it once per line.
        size_t done = 0;
        // With a width of 70, a part of 150 characters becomes lines of 70, 70 and 10, while one
        // of exactly 70 stays whole. The test for a zero width keeps the loop from running
        // forever, as done would never grow.
        for (; mWidth > 0 && length - done > mWidth; done += mWidth)
            mOutputLines.push_back(text.substr(start + done, mWidth));
        mOutputLines.push_back(text.substr(start + done, length - done));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    // Trimming waits until the whole text is in, so a very long text keeps its last lines, not its
    // first.
    while (mOutputLines.size() > msMaxOutputLines)
        mOutputLines.pop_front();
}

void CConsole::Printf(const wchar_t* format, ...)
{
    if (!format || !*format)
        return;
    va_list args;
    va_start(args, format);
    std::wstring text = StringUtils::VFormatWide(format, args);
    va_end(args);
    // The constant counts the terminating null, so at most 32766 characters are kept.
    if (text.size() > kPrintfUsed - 1)
        text.resize(kPrintfUsed - 1);  // too long: keep what fits the buffer
    Print(text);
}

// Also advances the cursor's blink time by step, so an extra call within a frame makes the cursor
// blink faster.
std::wstring CConsole::BuildDisplayText(float step)
{
    std::wstring text;
    const size_t shown = std::min<size_t>(mOutputLines.size(), mHeight);
    for (size_t i = mOutputLines.size() - shown; i < mOutputLines.size(); ++i)
        text += mOutputLines[i] + L"\n";
    // Blank rows fill up what the output doesn't use, which keeps the input line in the same row:
    // 4 output lines get 11 more line breaks, 15 in all.
    text.append(mHeight - shown, L'\n');
    text += L"]";
    // Two places are set aside for the "]" and the cursor, so at a width of 70 a longer input
    // shows its last 68 characters. The subtraction is unsigned and needs a width of at least 2.
    const size_t room = mWidth - 2;
    text += mInputLine.size() > room ? mInputLine.substr(mInputLine.size() - room) : mInputLine;
    mTimeToNextCursorBlink += step;
    // The doubled time, cut to a whole number, is odd in every second half: 0.7 gives 1 and shows
    // the cursor, 1.2 gives 2 and hides it.
    if (static_cast<long long>(2.0f * mTimeToNextCursorBlink) % 2 == 1)
        text += L"_";
    return text;
}

void CConsole::FrameStarted(float step)
{
    // The slide comes first, so that the text is placed at this frame's mPanelY and moves together
    // with the panel.
    SlidePanel(step);
    const std::wstring text = BuildDisplayText(step);
    CGameOptions* options = CGameOptions::GetSingleton();
    // The smaller of the two ratios to 800 by 600 wins, so the text fits both ways: 1600 by 900
    // gives 1.5, not 2, and a character size of 27.
    const float scale = std::min(options->mHeight / 600.0f, options->mWidth / 800.0f);
    mCharacterSize = static_cast<uint32_t>(18.0f * scale);
    if (mText) {
        mText->GetMultiColorString()->SetText(text);
        mText->GetMultiColorString()->SetColor(sf::Color::Black);
        mText->SetPosition(0.0f, mPanelY);
        mText->SetFontSize(mCharacterSize);
    }
    if (mPanel)
        mPanel->GetSFSprite()->Resize(static_cast<float>(options->mWidth), options->mHeight / 2.0f);
}

// The panel moves three of its heights a second; the console counts as open
// only while it is fully down.
void CConsole::SlidePanel(float step)
{
    // The sprite's current height is used, and FrameStarted resizes the sprite only after the
    // slide, so a new window height takes effect here one frame later.
    const float height = mPanel ? mPanel->GetSFSprite()->GetSize().y : CGameOptions::GetSingleton()->mHeight / 2.0f;
    CGame* game = CGame::GetSingleton();
    if (mVisible) {
        mPanelY += 3.0f * height * step;
        // At a height of 300 and a step of 0.02 the panel moves 18 a frame and passes zero on the
        // 17th. At rest it is pushed past the edge and set back on every frame with a positive
        // step, which repeats the SetConsoleOpen call.
        if (mPanelY > 0.0f) {
            mPanelY = 0.0f;
            game->SetConsoleOpen(true);
        }
    } else {
        mPanelY -= 3.0f * height * step;
        if (mPanelY < -height) {
            mPanelY = -height;
            game->SetConsoleOpen(false);
        }
    }
    if (mPanel)
        mPanel->GetSFSprite()->SetPosition(0.0f, mPanelY);
}

void CConsole::KeyPressed(const SKeyEvent& key)
{
    // These keys work while the console is hidden too. F11 only flips mVisible and leaves the
    // movement to SlidePanel; the others run a command named after the key, so F6 gives 5 + 1 and
    // "exec F6", which relies on consecutive key codes.
    if (KeyCodes::IsConsoleKey(key.Code)) {
        if (key.Code == KeyCodes::F11)
            mVisible = !mVisible;
        else
            CCommands::GetSingleton()->ParseCommand(L"exec F" + std::to_wstring(5 + key.Code - KeyCodes::F5));
        return;
    }
    // mVisible changes as soon as F11 is pressed, so input is already taken while the panel is
    // still sliding down.
    if (!mVisible)
        return;
    switch (key.Code) {
    case KeyCodes::Return: SubmitInputLine(); break;
    case KeyCodes::Backspace:
        // Calling pop_back on an empty string is undefined, hence the test.
        if (!mInputLine.empty())
            mInputLine.pop_back();
        break;
    case KeyCodes::Tab: ShowAvailableCommands(); break;
    case KeyCodes::Up: PrintBackHistory(); break;
    case KeyCodes::Down: PrintForwardHistory(); break;
    default: break;
    }
}

void CConsole::TextEntered(const STextEvent& text)
{
    // The toggle key's own character, if any, and control characters never type.
    if (!mVisible || text.Unicode < 0x20 || text.Unicode == 0x7F)
        return;
    // Characters outside StringUtils::ValidChars are dropped without a message.
    if (IsValidChar(text.Unicode))
        mInputLine += text.Unicode;
}

void CConsole::SubmitInputLine()
{
    // A copy, so that the echo, the interpreter and the history all get the same line even if the
    // command changes mInputLine.
    const std::wstring line = mInputLine;
    // The echo is printed before the command runs, so that the command's own output appears below
    // it.
    Print(L"]" + line);
    CCommands::GetSingleton()->ParseCommand(line);
    AddCommandToHistory(line);
    mInputLine.clear();
}

// Completes the typed start of a command name as far as all matching names agree, and lists them
// when there are several. The comparison is case-sensitive.
void CConsole::ShowAvailableCommands()
{
    mInputLine = StringUtils::TrimWhiteSpacesW(mInputLine);
    if (mInputLine.empty())
        return;
    std::wstring prefix, rest = mInputLine;
    // A leading "man " or "help " is set aside so that the name after it can be completed, and is
    // put back at the end. The trim above takes a trailing space away, so "man " alone is
    // completed as a command name itself.
    if (mInputLine.size() > 3 && mInputLine.compare(0, 4, L"man ") == 0) {
        prefix = L"man ";
        rest = mInputLine.substr(4);
    } else if (mInputLine.size() > 4 && mInputLine.compare(0, 5, L"help ") == 0) {
        prefix = L"help ";
        rest = mInputLine.substr(5);
    }

    std::wstring list, common;
    int matches = 0;
    for (const CCommands::SCommandPair& command : CCommands::GetSingleton()->GetCommands()) {
        const std::wstring name = command.mName;
        if (name.size() < rest.size() || name.compare(0, rest.size(), rest) != 0)
            continue;
        list += name + L" ";
        // The first match is taken whole, and each later one cuts it down to the shared beginning:
        // add-player-xp followed by add-quest-item leaves "add-".
        if (matches++ == 0) {
            common = name;
        } else {
            size_t same = 0;
            while (same < common.size() && same < name.size() && common[same] == name[same])
                ++same;
            common.resize(same);
        }
    }
    // No match leaves the trimmed input, a single match gets a space so that arguments can follow,
    // and several stop at the shared beginning.
    if (matches == 0)
        mInputLine = prefix + rest;
    else if (matches == 1)
        mInputLine = prefix + common + L" ";
    else {
        mInputLine = prefix + common;
        Print(list);
    }
}

void CConsole::AddCommandToHistory(const std::wstring& command)
{
    // Only a repeat of the newest entry is skipped; the same command further back is stored again.
    if (!m_LastCommands.empty() && m_LastCommands.back() == command)
        return;
    // Dropping the oldest entry may remove the one mHistoryPosition points to, so the position
    // must be set again below before anything reads it.
    while (m_LastCommands.size() >= msCommandHistoryCount)
        m_LastCommands.pop_front();
    m_LastCommands.push_back(command);
    mHistoryPosition = std::prev(m_LastCommands.end());
    mHistoryChanged = true;
}

void CConsole::PrintBackHistory()
{
    if (m_LastCommands.empty())
        return;
    // Shows the entry first and steps back afterwards, so after adding a, b and c the first two
    // presses of Up give c and b. At the oldest entry the position stays put.
    mInputLine = *mHistoryPosition;
    if (mHistoryPosition != m_LastCommands.begin())
        --mHistoryPosition;
}

void CConsole::PrintForwardHistory()
{
    if (m_LastCommands.empty())
        return;
    // Here the step comes before the showing; at the newest entry the position stays and that
    // entry is shown again.
    if (std::next(mHistoryPosition) != m_LastCommands.end())
        ++mHistoryPosition;
    mInputLine = *mHistoryPosition;
}

std::string CConsole::GetHistoryPath() const
{
    return FileUtils::GetUserDir() + "/last_commands.console";
}

// Only regular files are read, so a FIFO or a device in its place cannot hang
// start-up. Lines are split at "\n" alone, however long they are.
void CConsole::LoadHistory()
{
    const std::string path = GetHistoryPath();
    std::vector<char> bytes;
    const FileUtils::ReadStatus status = FileUtils::ReadRegularFile(path, kMaxHistoryBytes, bytes);
    // A failed read leaves the history empty and the console usable. A file that can't be opened
    // gets only the first message, other failures also their reason.
    if (status != FileUtils::ReadStatus::Ok) {
        fprintf(stderr, "CConsole: unable to load m_LastCommands from file `%s'\n", path.c_str());
        if (status != FileUtils::ReadStatus::CannotOpen)
            fprintf(stderr, "CConsole: %s\n", FileUtils::DescribeReadFailure(status, path, kMaxHistoryBytes).c_str());
        return;
    }
    size_t start = 0;
    while (start < bytes.size()) {
        const auto end = std::find(bytes.begin() + start, bytes.end(), '\n');
        const std::string line(bytes.begin() + start, end);
        // Going through AddCommandToHistory applies its rules to the file as well: of a longer
        // file the last ten entries remain, and neighbouring repeats become one. Blank lines are
        // not read back.
        if (!line.empty())
            AddCommandToHistory(StringUtils::ReinterpretFromUTF8(line));
        // A last line without a line break puts start one past the size, which ends the loop.
        start = static_cast<size_t>(end - bytes.begin()) + 1;
    }
    // What was read is what the file holds: nothing to write back yet.
    mHistoryChanged = false;
}

// Written only when a command was added, beside the old file and renamed over
// it, so a full disk or a failed write keeps the old history.
void CConsole::SaveHistory()
{
    if (m_LastCommands.empty() || !mHistoryChanged)
        return;
    const std::string path = GetHistoryPath();
    std::string text;
    for (const std::wstring& command : m_LastCommands)
        text += EncodeHistoryLine(command) + '\n';
    // On failure mHistoryChanged stays set, so a later call tries to save again.
    if (!SafeFile::Replace(path, text)) {
        fprintf(stderr, "Console: unable to save m_LastCommands to file `%s'", path.c_str());
        return;
    }
    mHistoryChanged = false;
}
