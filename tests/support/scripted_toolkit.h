#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/file_dialog.h"
#include "toolkit/font_choice.h"
#include "toolkit/status_panels.h"
#include "toolkit/toolkit.h"

// A toolkit for tests without windows: records every box and dialog and answers
// them from queues. An unexpected box is answered with OK or No. While it lives
// it is also where the status panels are shown.
class ScriptedToolkit : public toolkit::Toolkit, private toolkit::StatusPanelView {
public:
    struct Box {
        std::string text, caption;
        int flags;
    };
    struct DialogRun {
        toolkit::FileDialogKind kind;
        toolkit::FileDialogState before;  // as the command set it up
    };
    // A confirmed dialog returns path with the filter entry; nullopt cancels.
    struct DialogAnswer {
        std::optional<std::string> path;
        int filterIndex = 0;  // 0: keep what the dialog had
    };

    ScriptedToolkit();
    ~ScriptedToolkit() override;

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    bool RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state) override;
    bool RunFontDialog(toolkit::FontChoice& font) override;
    toolkit::ProcessWaitResult WaitForProcess(platform::WatchedProcess& process,
                                              const std::string& sourceName, int limitMs) override;
    void KeepPainted() override { ++keptPainted; }

    void AnswerBox(int result) { boxAnswers.push_back(result); }
    void ConfirmDialog(const std::string& path, int filterIndex = 0) { dialogAnswers.push_back({path, filterIndex}); }
    void CancelDialog() { dialogAnswers.push_back({std::nullopt, 0}); }
    // RunFontDialog: a queued font confirms the dialog with its face, size and
    // style; nullopt, or no answer, cancels.
    void ConfirmFont(const toolkit::FontChoice& font) { fontAnswers.push_back(font); }
    void CancelFont() { fontAnswers.push_back(std::nullopt); }

    std::vector<Box> boxes;
    std::vector<DialogRun> dialogs;
    std::deque<int> boxAnswers;
    std::deque<DialogAnswer> dialogAnswers;
    std::vector<toolkit::FontChoice> fontRuns;  // each as the dialog was opened on
    std::deque<std::optional<toolkit::FontChoice>> fontAnswers;
    std::vector<std::string> statusPanels{3};
    std::string statusFileTip;
    int statusUpdates = 0;
    int keptPainted = 0;
    // WaitForProcess: when set, the user presses the stop button after this many ms.
    std::optional<int> stopAfterMs;
    std::vector<std::string> waitedFor;
    std::vector<toolkit::ProcessWaitResult> waitResults;

private:
    void ShowStatusPanels(const toolkit::StatusPanelTexts& texts) override;

    toolkit::Toolkit* previous_;
    toolkit::StatusPanelView* previousPanels_;
};
