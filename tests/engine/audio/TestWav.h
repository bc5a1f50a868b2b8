#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Small WAV files made on the spot for the audio tests, in a folder removed afterwards.
class TestWav {
  public:
    TestWav();
    ~TestWav();

    // A 16-bit mono 44.1 kHz file holding a quiet tone of the given length.
    std::string Tone(const std::string& name, double seconds);
    // A file holding exactly these bytes.
    std::string Raw(const std::string& name, const std::vector<unsigned char>& bytes);
    std::filesystem::path Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

// Points SDL at its silent dummy audio driver so no test reaches a real device.
void UseDummyAudioDriver();
