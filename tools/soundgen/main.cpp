// soundgen: renders every sound of the game into <resources>/Sound/<Name>.wav and writes
// <resources>/SoundPool.json. Output is the same on every run.
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "SoundCatalog.h"
#include "WavFile.h"

namespace {

// Creates the folder before the jobs start, because they write into it, and renders each sound in
// its own thread.
int Run(const std::filesystem::path& resources) {
    std::filesystem::create_directories(resources / "Sound");
    std::vector<std::future<void>> jobs;
    for (const soundgen::SoundEntry& entry : soundgen::SoundCatalog::All()) {
        // The entry is copied into the job, while resources is captured by reference; futures from
        // std::async wait in their destructors, so no job outlives it.
        jobs.push_back(std::async(std::launch::async, [&resources, entry] {
            const auto path = resources / soundgen::SoundCatalog::FileOf(entry.name);
            soundgen::WavFile::Write(path.string(), soundgen::SoundCatalog::Render(entry.name));
        }));
    }
    // get() rethrows a job's exception, so the listing is written only when every sound succeeded.
    for (auto& job : jobs) job.get();
    std::ofstream pool(resources / "SoundPool.json", std::ios::trunc);
    pool << soundgen::SoundCatalog::PoolJson();
    if (!pool) throw std::runtime_error("cannot write " + (resources / "SoundPool.json").string());
    return 0;
}

}  // namespace

// Exit codes: 0 done, 1 failed, 2 wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <resources folder>\n";
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << "\n";
        return 1;
    }
}
