// An image from a sequence of image paths, stretched over the widget's
// rectangle; the GUI root's cursor and dragged image are ones. This form
// shows the image the sequence state points at, without cross-fading,
// cropping or spinning; the full widget replaces it. Owned by its parent.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>
#include <vector>

class CHudSprite;

namespace GUI {

class CImageBox : public CGUIObject
{
public:
    CImageBox(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CImageBox() override;

    // An empty path is ignored.
    void AddImageToSequence(const std::string& path);
    void ReleaseImages();
    // Clamped to 0..0.999999.
    void SetSequenceState(float state);
    // Image i of the sequence (the last at 0.999999).
    void SetSequenceState(int index);
    float GetSequenceState() const { return mSequenceState; }
    const std::vector<std::string>& GetImages() const { return mImages; }

    CHudSprite* GetImageSprite() const { return mSprite; }
    // Takes the sprite over, destroying the one shown before; null shows nothing.
    void SetImageSprite(CHudSprite* sprite);

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

private:
    std::vector<std::string> mImages;
    float mSequenceState;
    bool mSequenceDirty;
    CHudSprite* mSprite;
};

}  // namespace GUI
