#pragma once

#include <string>

namespace eng {

// A sound loaded into memory, ready to play: its name (the file name without folder and extension),
// where it came from and how long it lasts. Backends keep their decoded data in a subclass.
class AudioClip {
  public:
    AudioClip(std::string name, std::string path, double lengthSeconds)
        : name_(std::move(name)), path_(std::move(path)), length_(lengthSeconds) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    // Length in seconds.
    double Length() const { return length_; }

    // "Sound/SE_bt.wav" -> "SE_bt".
    static std::string NameFromPath(const std::string& path);

  private:
    std::string name_;
    std::string path_;
    double length_;
};

}  // namespace eng
