#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The program the test makes the viewer of .html pages for a while, as an
// installed browser registers itself.
class RegisteredHtmlViewer {
public:
    explicit RegisteredHtmlViewer(const std::wstring& program);
    ~RegisteredHtmlViewer();
    RegisteredHtmlViewer(const RegisteredHtmlViewer&) = delete;
    RegisteredHtmlViewer& operator=(const RegisteredHtmlViewer&) = delete;

private:
    void Set(const wchar_t* key, const std::wstring& value);

    std::optional<std::wstring> previous_;
};

