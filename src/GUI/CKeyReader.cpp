#include "GUI/CKeyReader.h"

#include "CGame.h"
#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/KeyCodes.h"
#include "Utils/KeyStrings.h"

namespace GUI {

namespace {

const wchar_t* const kNoKeyName = L"???";

// The mouse button numbers of the stored codes, by the root's event.
int MouseButtonOf(mouseEvent event)
{
    switch (event) {
    case ME_RIGHT_PRESSED:
        return 1;
    case ME_MIDDLE_PRESSED:
        return 2;
    case ME_X1_PRESSED:
        return 3;
    case ME_X2_PRESSED:
        return 4;
    case ME_WHEEL_DOWN:
        return 5;
    case ME_WHEEL_UP:
        return 6;
    default:
        return -1;
    }
}

}  // namespace

CKeyReader::CKeyReader(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_KEY_READER, parent, layer),
      mKey(-1),
      mMouseOver(false),
      mCapturing(false),
      mPressed(false),
      mCenter(false),
      mSprite(CDrawableManager::GetSingleton()->CreateHudSprite(static_cast<int>(layer))),
      mCaption(CDrawableManager::GetSingleton()->CreateHudStaticText(static_cast<int>(layer) - 1)),
      mFontSize{0.0f, 0.0f},
      mKeyBeforeCapture(-1)
{
    mChildLayerStep = 2;
    if (mCaption)
        mCaption->GetSFString()->SetText(kNoKeyName);
}

CKeyReader::~CKeyReader()
{
    DestroyWidgetDrawable(mSprite);
    DestroyWidgetDrawable(mCaption);
}

void CKeyReader::SetKey(int key)
{
    const std::string name = KeyStrings::KeyToString(key);
    mKey = name.empty() ? -1 : key;
    if (mCaption)
        mCaption->GetSFString()->SetText(name.empty() ? std::wstring(kNoKeyName) : std::wstring(name.begin(), name.end()));
}

std::wstring CKeyReader::GetText() const
{
    return mCaption ? mCaption->GetSFString()->GetText() : std::wstring();
}

void CKeyReader::StartCapture()
{
    mKeyBeforeCapture = mKey;
    SetKey(-1);
    CRoot::GetSingleton()->SetActiveObject(this);
    mCapturing = true;
    mPressed = false;
    // Told when the capture starts, not on the press: a press released
    // elsewhere starts nothing that would have to be undone.
    if (!mOnClickString.empty())
        mOnClickString(mClickString);
}

void CKeyReader::EndCapture()
{
    CRoot::GetSingleton()->SetActiveObject(nullptr);
    mCapturing = false;
    // A copy: the owner may rebuild its screen, this reader included.
    const fastdelegate::FastDelegate0<> onKeySet = mOnKeySet;
    if (!onKeySet.empty())
        onKeySet();
}

void CKeyReader::CancelCapture()
{
    SetKey(mKeyBeforeCapture);
    CRoot::GetSingleton()->SetActiveObject(nullptr);
    mCapturing = false;
}

void CKeyReader::SetKeyFromMouseButton(int button)
{
    SetKey(FIRST_MOUSE_CODE + button);
    EndCapture();
}

void CKeyReader::SetImage(const std::string& normal, const std::string& over, const std::string& capture)
{
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    if (!normal.empty())
        mImage = cache->GetImage(normal);
    if (!over.empty())
        mImageOver = cache->GetImage(over);
    if (!capture.empty())
        mImageCapture = cache->GetImage(capture);
}

void CKeyReader::SetFont(const std::string& file, float size, guiUnit unit)
{
    mFontSize[unit] = unit == GU_PERCENT ? size / 100.0f : size;
    if (mCaption)
        mCaption->SetFont(file, static_cast<unsigned int>(mFontSize[GU_PERCENT] * mGlobalSize.y + mFontSize[GU_PIXELS]));
}

void CKeyReader::SetColor(sf::Color color)
{
    if (mCaption)
        mCaption->GetSFString()->SetColor(color);
}

bool CKeyReader::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    switch (event) {
    case ME_LEFT_PRESSED:
    case ME_DOUBLE_CLICK:  // a quick second click starts a capture too
        if (mCapturing) {
            SetKeyFromMouseButton(0);
            break;
        }
        mPressed = true;
        break;
    case ME_LEFT_RELEASED:
        // The capture starts on the release, so the release is not the new key.
        if (mPressed)
            StartCapture();
        break;
    case ME_FOCUS_GAINED:
        mMouseOver = true;
        break;
    case ME_FOCUS_LOST:
        // The pointer left with the button down: its release is no click here.
        mMouseOver = false;
        mPressed = false;
        break;
    default:
        if (mCapturing && MouseButtonOf(event) >= 0)
            SetKeyFromMouseButton(MouseButtonOf(event));
        break;
    }
    return false;
}

void CKeyReader::OnKeyEvent(const SKeyEvent& key, bool pressed)
{
    if (!mCapturing || !pressed)
        return;
    if (key.Code == KeyCodes::Escape) {
        CancelCapture();
        return;
    }
    // The console's keys work everywhere and are bound to nothing else; while
    // the console is open the keys are its text.
    if (KeyCodes::IsConsoleKey(key.Code) || (CGame::Exists() && CGame::GetSingleton()->IsConsoleOpen()))
        return;
    // A key without a name could be neither shown nor bound: wait for another.
    if (KeyStrings::KeyToString(key.Code).empty())
        return;
    SetKey(key.Code);
    EndCapture();
}

const System::Resource::CImage* CKeyReader::CurrentImage() const
{
    if (mCapturing && mImageCapture)
        return mImageCapture;
    if (mMouseOver && mImageOver)
        return mImageOver;
    return mImage;
}

void CKeyReader::PlaceCaption()
{
    mCaption->mVisible = mVisible;
    if (!mVisible)
        return;
    mCaption->SetFontSize(static_cast<unsigned int>(mFontSize[GU_PERCENT] * mGlobalSize.y + mFontSize[GU_PIXELS]));
    mCaption->SetClipRect(mClipRect);
    const Rect<float> rect = mCaption->GetSFString()->GetRect();
    const float width = rect.right - rect.left, height = rect.bottom - rect.top;
    const float x = mCenter ? (mInnerRect.left + mInnerRect.right - width) * 0.5f : mInnerRect.left;
    mCaption->SetPosition(x, (mInnerRect.top + mInnerRect.bottom - height) * 0.5f);
}

void CKeyReader::UpdateSprites(float)
{
    if (mSprite) {
        mSprite->mVisible = mVisible;
        const System::Resource::CImage* image = CurrentImage();
        if (mVisible && image && image != mSprite->GetSFSprite()->GetImage())
            mSprite->GetSFSprite()->SetImage(image);
        PlaceSprite(mSprite, mVisible, mGlobalPosition, mGlobalSize, mClipRect);
    }
    if (mCaption)
        PlaceCaption();
}

}  // namespace GUI
