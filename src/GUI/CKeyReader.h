// The field of the key-binding screen that sets one action's key: it shows
// the key's name and, once clicked, takes the next key press, mouse button or
// wheel turn as its new key and tells its owner through mOnKeySet. While it
// waits it is the GUI root's active object. Owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"
#include "ResourceManager/CImage.h"
#include "Utils/FastDelegate.h"
#include "Utils/KeyCodes.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/Graphics/Color.hpp>
#include <string>

class CHudSprite;
class CHudStaticText;

namespace GUI {

class CKeyReader : public CGUIObject
{
public:
    // Mouse buttons and the wheel are stored from this code on.
    static const int FIRST_MOUSE_CODE = KeyCodes::LeftMouse;

    CKeyReader(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CKeyReader() override;

    // A code without a name shows "???" and stores -1.
    void SetKey(int key);
    // Ends a capture with the mouse button (0 left ... 6 wheel up).
    void SetKeyFromMouseButton(int button);
    // An empty path keeps that image.
    void SetImage(const std::string& normal, const std::string& over, const std::string& capture);
    void SetFont(const std::string& file, float size, guiUnit unit);
    void SetColor(sf::Color color);
    void SetCenter(bool center) { mCenter = center; }

    int GetKey() const { return mKey; }
    bool IsCapturing() const { return mCapturing; }
    std::wstring GetText() const;
    CHudSprite* GetSprite() const { return mSprite; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void OnKeyEvent(const SKeyEvent& key, bool pressed) override;
    void UpdateSprites(float dt) override;

    // Runs once the new key is stored; the owner reads mKey.
    fastdelegate::FastDelegate0<> mOnKeySet;
    // Runs with mClickString when a capture starts.
    WStringCallback mOnClickString;
    std::wstring mClickString;
    // Read by the owner after mOnKeySet; -1 for none.
    int mKey;

private:
    typedef Memory::CSafePtr<System::Resource::CImage> ImagePtr;

    void StartCapture();
    // Back to the key held before the capture, without telling the owner.
    void CancelCapture();
    void EndCapture();
    const System::Resource::CImage* CurrentImage() const;
    void PlaceCaption();

    bool mMouseOver;
    bool mCapturing;
    bool mPressed;
    bool mCenter;
    CHudSprite* mSprite;
    ImagePtr mImage;
    ImagePtr mImageOver;
    ImagePtr mImageCapture;
    CHudStaticText* mCaption;
    float mFontSize[2];
    int mKeyBeforeCapture;
};

}  // namespace GUI
