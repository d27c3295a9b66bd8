#pragma once

namespace toolkit { class FileDialog; }

void NewSourceFile(toolkit::FileDialog& saveDialog);
void CreateSourceTemplate();
void OpenSourceFile(toolkit::FileDialog& openDialog);
void EditSourceFile();
