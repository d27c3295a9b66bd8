#pragma once

#include "windows/qt/Raport_Unit.h"
#include "windows/qt/forms.h"

// A report window of the test's own, standing in for Raport_Form while it
// lives, also as the report commands' window; the one before and an empty
// LastReportName come back after it.
class ScopedReportWindow {
public:
    ScopedReportWindow() : previous_(Raport_Form), previousInUse_(ReportWindowInUse()), form_(new TRaport_Form())
    {
        Raport_Form = form_;
        UseReportWindow(form_);
    }
    ~ScopedReportWindow()
    {
        UseReportWindow(previousInUse_);
        delete form_;
        Raport_Form = previous_;
        LastReportName.clear();
    }
    ScopedReportWindow(const ScopedReportWindow&) = delete;
    ScopedReportWindow& operator=(const ScopedReportWindow&) = delete;

    TRaport_Form* operator->() const { return form_; }
    operator TRaport_Form*() const { return form_; }

private:
    TRaport_Form* previous_;
    ReportCommandWindow* previousInUse_;
    TRaport_Form* form_;
};
