#pragma once
// The drive, folder and file lists of the backup dialogs, over the host's
// folders. Paths given by the system's code may be Windows paths (they go
// through the runtime's path mapping); the lists answer host paths.
//
//   DriveListBox  Drive: this system has one drive, the root "/"; setting any
//                 path selects it. List(i), ListCount, ListIndex. Change.
//   DirListBox    Path (a folder that exists; error 76 otherwise). The list
//                 shows the folders from the root down to Path, then Path's
//                 sub-folders: List(-1) is Path, List(-2) its parent, and so
//                 on; List(0 .. ListCount-1) are the sub-folders; ListIndex -1
//                 is Path. A double click opens a folder. Change when Path
//                 changes, Click when the highlighted entry changes.
//   FileListBox   Path, Pattern ("*.DPX;*.*", matched without regard to
//                 case), FileName (the selected file), List(i), ListCount,
//                 ListIndex, Selected(i), Refresh. Click, DblClick,
//                 PathChange, PatternChange.
// Names starting with "." are hidden, as the host hides them.

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <string>
#include <string_view>

#include "ui/qt/control.h"

namespace ui::qt {

class DriveListWidget : public QComboBox {
  public:
    explicit DriveListWidget(QWidget* parent = nullptr);
    QString Drive() const;
    void SetDrive(const QString& path);
};

class DirListWidget : public QListWidget {
  public:
    explicit DirListWidget(QWidget* parent = nullptr);
    QString Path() const { return path_; }
    void SetPath(const QString& hostPath);  // raises 76 when there is no such folder
    int ListCount() const { return static_cast<int>(subfolders_.size()); }
    QString List(int index) const;          // -1 Path, -2 its parent ...; 0.. the sub-folders
    int ListIndex() const;
    void SetListIndex(int index);
    void Refresh();
    std::function<void(std::string_view)> onEvent;

  private:
    int RowOf(int index) const { return static_cast<int>(ancestors_.size()) - 1 + index + 1; }
    QString path_;
    QStringList ancestors_;  // from the root down to Path
    QStringList subfolders_;
    bool filling_ = false;
};

class FileListWidget : public QListWidget {
  public:
    explicit FileListWidget(QWidget* parent = nullptr);
    QString Path() const { return path_; }
    void SetPath(const QString& hostPath);
    QString Pattern() const { return pattern_; }
    void SetPattern(const QString& pattern);
    QString FileName() const;
    void SetFileName(const QString& name);
    void Refresh();
    std::function<void(std::string_view)> onEvent;

  private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    bool filling_ = false;
};

class DriveListBox : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "DriveListBox"; }

  protected:
    void Declare(Members& m) override;
    void Connect() override;
};

class DirListBox : public FieldControl {
  public:
    using FieldControl::FieldControl;
    std::string TypeName() const override { return "DirListBox"; }

  protected:
    void Declare(Members& m) override;
    void Connect() override;
};

class FileListBox : public FieldControl {
  public:
    using FieldControl::FieldControl;
    std::string TypeName() const override { return "FileListBox"; }

  protected:
    void Declare(Members& m) override;
    void Connect() override;
};

template <>
struct WrapperOf<DriveListWidget> {
    using type = DriveListBox;
};
template <>
struct WrapperOf<DirListWidget> {
    using type = DirListBox;
};
template <>
struct WrapperOf<FileListWidget> {
    using type = FileListBox;
};

}  // namespace ui::qt
