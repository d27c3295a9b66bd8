/*
 * Gives a test a folder of its own, takes it away again, and offers helpers to fill it and to wait
 * for files that other processes write. The constructor fixes path_ with a separator at its end,
 * so File only has to append a name, and the methods for writing, reading and scripts build on
 * File. Text paths go through Utf8Path before a stream or std::filesystem gets them.
 */
#include "support/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/paths.h"

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // create_directory fails on a name that exists, so no two folders are shared.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("durvan-test-" + std::to_string(random() % 1000000000));
        std::error_code error;
        // A taken name gives false instead of a throw, as does an error, so both lead to the next
        // of at most 100 tries.
        if (fs::create_directory(candidate, error)) {
            path_ = Utf8String(candidate) + platform::NativeSeparator();
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be created in " + base.string());
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Tests make folders read-only; give the rights back so everything goes.
    for (auto it = fs::recursive_directory_iterator(Utf8Path(path_), ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator visits only what lies inside, so the folder itself needs its own call.
    fs::permissions(Utf8Path(path_), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(Utf8Path(path_), ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(Utf8Path(File(name)), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempFolder::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

bool TempFolder::Exists(const std::string& name) const { return fs::exists(Utf8Path(File(name))); }

std::string TempFolder::WriteScript(const std::string& name, const std::string& body) const
{
    Write(name, "#!/bin/sh\n" + body);
    // Without an option the rights are replaced, here by 0755.
    fs::permissions(Utf8Path(File(name)), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    return File(name);
}

std::string TempFolder::MakeFolder(const std::string& name) const
{
    fs::create_directories(Utf8Path(File(name)));
    return File(name) + platform::NativeSeparator();
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(Utf8Path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WaitForFile(const std::string& path, int timeoutMs)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    std::error_code ec;
    // No size a file has, so two looks in a row, 20 ms apart, must agree before the loop returns
    // true.
    uintmax_t lastSize = static_cast<uintmax_t>(-1);
    while (steady_clock::now() < deadline) {
        if (fs::exists(Utf8Path(path), ec)) {
            const auto size = fs::file_size(Utf8Path(path), ec);
            if (!ec && size == lastSize && size > 0)
                return true;
            lastSize = ec ? static_cast<uintmax_t>(-1) : size;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    // Past the deadline existence alone decides, so an empty file, which the loop passes over,
    // gives true here.
    return fs::exists(Utf8Path(path), ec);
}
