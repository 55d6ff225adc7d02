/*
 * Works out which file line each section entry came from by watching the messages of two list
 * boxes. A reset of the section list opens a pass, the next selection in the file's list gives its
 * first line, and each string added while recording is credited to the line selected last. Both
 * procedures reach this shared state through Active and pass every message on to the original
 * procedure.
 */
#include "app/preview/PassRecorder.h"

#include <algorithm>

namespace {

PassRecorder* Active = nullptr;

} // namespace

PassRecorder::PassRecorder(HWND fileLines, HWND sectionList)
    : fileLines_(fileLines), sectionList_(sectionList) {
    // Set before the procedures are installed and cleared after they are put back, because both
    // dereference it on every message.
    Active = this;
    fileLinesProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(fileLines_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FileLinesProc)));
    sectionListProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(sectionList_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SectionListProc)));
}

PassRecorder::~PassRecorder() {
    SetWindowLongPtrW(fileLines_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fileLinesProc_));
    SetWindowLongPtrW(sectionList_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sectionListProc_));
    Active = nullptr;
}

const SectionPass* PassRecorder::Current() const {
    return current_ < passes_.size() ? &passes_[current_] : nullptr;
}

std::vector<SectionPass> PassRecorder::TakePasses() {
    // With the passes moved out, index 0 is past the end, so Current() gives null again.
    current_ = 0;
    return std::move(passes_);
}

// A section pass selects each of its lines in turn, the first one right after it has emptied the section
// list: that selection tells which section the pass reads.
LRESULT CALLBACK PassRecorder::FileLinesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PassRecorder& r = *Active;
    if (message == LB_SETCURSEL) {
        r.line_ = static_cast<size_t>(wParam);
        if (r.passStarting_) {
            r.passStarting_ = false;
            auto known = std::find_if(r.passes_.begin(), r.passes_.end(),
                                      [&](const SectionPass& p) { return p.firstLine == r.line_; });
            r.recording_ = known == r.passes_.end();
            if (r.recording_)
                r.passes_.push_back({r.line_, {}});
            r.current_ = r.recording_ ? r.passes_.size() - 1 : static_cast<size_t>(known - r.passes_.begin());
        }
    }
    return CallWindowProcW(r.fileLinesProc_, window, message, wParam, lParam);
}

LRESULT CALLBACK PassRecorder::SectionListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PassRecorder& r = *Active;
    if (message == LB_RESETCONTENT) {
        r.passStarting_ = true;
        // Stops recording until the next selection names the pass, so no string goes to the
        // previous one.
        r.recording_ = false;
    } else if (message == LB_ADDSTRING && r.recording_) {
        // Entries stay in the order they were added, and the walker looks them up by list index,
        // so the two orders must agree.
        r.passes_.back().entries.push_back({r.line_ + 1, reinterpret_cast<const char16_t*>(lParam)});
    }
    return CallWindowProcW(r.sectionListProc_, window, message, wParam, lParam);
}
