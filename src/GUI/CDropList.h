// The drop-down choice of the options and editor screens: a head button that
// shows the selected text and one button per option, shown below the head
// while the list is open. The selection is the head's caption; callers read
// it as text. Owned by its parent; the buttons are its children.
#pragma once

#include "GUI/CGUIObject.h"

#include <SFML/Graphics/Color.hpp>
#include <string>
#include <vector>

namespace GUI {

class CButton;

// What every option button made later gets.
struct SOptionData
{
    std::string mImage;
    std::string mImageOver;
    std::string mFont;
    float mFontSize[2] = {0.0f, 0.0f};  // by guiUnit, as given
    sf::Color mColor = sf::Color::White;
    bool mCenter = false;
};

class CDropList : public CGUIObject
{
public:
    // Options stack below the head from this layer, so an open list lies in front of the screens.
    static const unsigned int OPTION_LAYER = 22;

    CDropList(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CDropList() override;

    // Ignored while the list is open.
    void AddOption(const std::wstring& text);
    void ShowList();
    void HideList();
    bool IsListShown() const { return mListShown; }

    std::wstring GetSelectedOption() const;
    // The text need not be one of the options.
    void SetSelectedOption(const std::wstring& text);
    // The first option whose text is the head's caption, -1 when none is.
    long long GetSelectedIndex() const;

    // The head button's look.
    void SetImage(const std::string& normal, const std::string& over);
    void SetFont(const std::string& file, float size, guiUnit unit);
    void SetColor(sf::Color color);
    void SetCenter(bool center);

    // The look of options added later; those added already keep theirs.
    void SetOptionImage(const std::string& normal, const std::string& over);
    void SetOptionFont(const std::string& file, float size, guiUnit unit);
    void SetOptionColor(sf::Color color) { mOptionData.mColor = color; }
    void SetOptionCenter(bool center) { mOptionData.mCenter = center; }

    CButton* GetHead() const { return mSelected; }
    const std::vector<CButton*>& GetOptions() const { return mOptions; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    // The list's own left padding of that unit indents the captions instead.
    void PassLeftPaddingToChilds(guiUnit unit);
    // Multiplies the list's own height, in both units.
    void ScaleHeight(float factor);

    CButton* mSelected;
    std::vector<CButton*> mOptions;
    SOptionData mOptionData;
    bool mListShown;
};

}  // namespace GUI
