#pragma once

#include "model/Clipboard.h"

#include <string>
#include <vector>

namespace vimek::test {

// A clipboard that keeps everything put on it, in order.
class RecordingClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override { texts.push_back(text); }
    void setImage(const PageImage& image) override { images.emplace_back(image.width(), image.height()); }
    void setSecretText(const std::string& text) override { secrets.push_back(text); }
    std::vector<std::string> texts;
    // Passwords, which go on the clipboard marked as such.
    std::vector<std::string> secrets;
    // The sizes of the pictures.
    std::vector<std::pair<int, int>> images;
};

} // namespace vimek::test
