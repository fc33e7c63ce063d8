/*
 * Builds a drop-down from ordinary buttons: a head whose caption is the selection, and one button
 * per option. Opening stretches the list's own height to hold all rows and makes it the active
 * object; ME_DEACTIVATED closes it and takes the height back. A click on an option only writes its
 * text to the head. Visibility and left padding are passed to the buttons in UpdateSprites, which
 * runs before the buttons themselves are laid out.
 */
#include "GUI/CDropList.h"

#include "GUI/CButton.h"
#include "GUI/CRoot.h"

namespace GUI {

CDropList::CDropList(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_DROP_LIST, parent, layer), mSelected(nullptr), mListShown(false)
{
    mChildLayerStep = 1;
    mSelected = CreateButton(name + "_selected");
    mSelected->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    mSelected->mOnClick = fastdelegate::MakeDelegate(this, &CDropList::ShowList);
}

CDropList::~CDropList() = default;

void CDropList::AddOption(const std::wstring& text)
{
    // HideList divides the height by the same count ShowList multiplied it with. An option added
    // in between would make 3 options grow the list by 4 and shrink it by 5.
    if (mListShown)
        return;
    CButton* option = CreateButton(mName + std::to_string(mOptions.size()), true, OPTION_LAYER);
    // Provisional: ShowList places every option again.
    const CButton* above = mOptions.empty() ? mSelected : mOptions.back();
    // Percent values are stored as fractions, so they go back to percent for SetPosition.
    const float y = (above->GetPosition(GU_PERCENT).y + above->GetSize(GU_PERCENT).y) * 100.0f;
    option->SetPosition(0.0f, y, 100.0f, 100.0f);
    option->SetImage(mOptionData.mImage, mOptionData.mImageOver, std::string());
    // Two calls because the button adds up the percent and the pixel size.
    option->SetFont(mOptionData.mFont, mOptionData.mFontSize[GU_PERCENT], GU_PERCENT);
    option->SetFont(mOptionData.mFont, mOptionData.mFontSize[GU_PIXELS], GU_PIXELS);
    option->SetColor(mOptionData.mColor);
    option->SetCenter(mOptionData.mCenter);
    option->SetText(text);
    option->mOnClickString = fastdelegate::MakeDelegate(this, &CDropList::SetSelectedOption);
    option->mClickString = text;
    mOptions.push_back(option);
}

void CDropList::ScaleHeight(float factor)
{
    mSize[GU_PERCENT].y *= factor;
    mSize[GU_PIXELS].y *= factor;
}

void CDropList::ShowList()
{
    if (mListShown)
        return;
    // With 3 options there are 4 rows of 25 % each in a list 4 times as high, so every row keeps
    // the height of the closed head.
    const float rows = static_cast<float>(mOptions.size() + 1);
    const float row = 100.0f / rows;
    mSelected->SetPosition(0.0f, 0.0f, 100.0f, row);
    ScaleHeight(rows);
    for (size_t i = 0; i < mOptions.size(); ++i)
        mOptions[i]->SetPosition(0.0f, static_cast<float>(i + 1) * row, 100.0f, row);
    mListShown = true;
    // Being active is what lets the list receive ME_DEACTIVATED and close.
    CRoot::GetSingleton()->SetActiveObject(this);
}

void CDropList::HideList()
{
    // The check on mListShown keeps a second call from shrinking the height again.
    if (!mListShown || !mSelected)
        return;
    ScaleHeight(1.0f / static_cast<float>(mOptions.size() + 1));
    mSelected->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    mListShown = false;  // the options are hidden by the next UpdateSprites
}

std::wstring CDropList::GetSelectedOption() const
{
    return mSelected->GetText();
}

void CDropList::SetSelectedOption(const std::wstring& text)
{
    mSelected->SetText(text);
}

long long CDropList::GetSelectedIndex() const
{
    const std::wstring selected = GetSelectedOption();
    for (size_t i = 0; i < mOptions.size(); ++i) {
        if (mOptions[i]->GetText() == selected)
            return static_cast<long long>(i);
    }
    return -1;
}

void CDropList::SetImage(const std::string& normal, const std::string& over)
{
    mSelected->SetImage(normal, over, std::string());
}

void CDropList::SetFont(const std::string& file, float size, guiUnit unit)
{
    mSelected->SetFont(file, size, unit);
}

void CDropList::SetColor(sf::Color color)
{
    mSelected->SetColor(color);
}

void CDropList::SetCenter(bool center)
{
    mSelected->SetCenter(center);
}

void CDropList::SetOptionImage(const std::string& normal, const std::string& over)
{
    mOptionData.mImage = normal;
    mOptionData.mImageOver = over;
}

void CDropList::SetOptionFont(const std::string& file, float size, guiUnit unit)
{
    mOptionData.mFont = file;
    mOptionData.mFontSize[unit] = size;
}

bool CDropList::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (event == ME_DEACTIVATED)
        HideList();
    return false;
}

void CDropList::PassLeftPaddingToChilds(guiUnit unit)
{
    // Left on the list, the padding would shift the buttons, whose places count from its inner
    // corner. It is moved to them and then zeroed, so the next frame does not overwrite theirs
    // with nothing new to give.
    const float left = mPadding[unit].left;
    if (left == 0.0f)
        return;
    const float given = unit == GU_PERCENT ? left * 100.0f : left;
    mSelected->SetPadding(given, 0.0f, 0.0f, 0.0f, unit);
    for (CButton* option : mOptions)
        option->SetPadding(given, 0.0f, 0.0f, 0.0f, unit);
    mPadding[unit].left = 0.0f;
}

void CDropList::UpdateSprites(float)
{
    // Set anew each frame, so the options follow both the list's own visibility and its open
    // state.
    mSelected->SetVisible(mVisible, true);
    for (CButton* option : mOptions)
        option->SetVisible(mVisible && mListShown, true);
    PassLeftPaddingToChilds(GU_PERCENT);
    PassLeftPaddingToChilds(GU_PIXELS);
}

}  // namespace GUI
