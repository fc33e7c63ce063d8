// An image from a sequence of image paths, stretched over the widget's
// rectangle: a state between two images cross-fades the next over the
// current; a zoom below 1 shows a cropped part; a rotation speed spins it.
// Icons, backgrounds, avatars, the HUD's turning rings and the GUI root's
// cursor and dragged image are image boxes. Owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>
#include <vector>

class CHudSprite;
class CQMSprite;

namespace GUI {

class CImageBox : public CGUIObject
{
public:
    CImageBox(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CImageBox() override;

    // An empty path is ignored.
    void AddImageToSequence(const std::string& path);
    // The sprites keep what they show until images are added.
    void ReleaseImages();
    // Clamped to 0..0.999999.
    void SetSequenceState(float state);
    // Image i of the sequence (the last at 0.999999).
    void SetSequenceState(int index);
    float GetSequenceState() const { return mSequenceState; }
    const std::vector<std::string>& GetImages() const { return mImages; }

    CHudSprite* GetImageSprite() const { return mSprite; }
    CHudSprite* GetBlendSprite() const { return mBlendSprite; }
    // Takes the sprite over, destroying the one shown before; null shows nothing.
    void SetImageSprite(CHudSprite* sprite);

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

    float mRotationSpeed;  // degrees a second
    float mZoom;           // the shown part, as a fraction of each side
    float mCropX, mCropY;  // where that part lies: 0 left or top .. 1 right or bottom

private:
    void TakeImages();
    // Crops, centres and stretches one sprite over the laid-out rectangle.
    void Frame(CQMSprite* sprite) const;

    std::vector<std::string> mImages;
    float mSequenceState;
    bool mSequenceDirty;
    CHudSprite* mSprite;
    CHudSprite* mBlendSprite;
};

}  // namespace GUI
