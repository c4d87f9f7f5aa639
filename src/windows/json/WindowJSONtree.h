#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "windows/json/JsonTreeDocument.h"

class ListBox;
class MenuBarView;
class QLabel;
class QToolButton;

// One JSON document, from the station or from disk, shown as a tree that unfolds one level per
// expanded row. The document's text is kept exactly as it came, and saving writes that text,
// never a re-serialisation of the tree.
class WindowJSONtree : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 426;
    static constexpr int kHeight = 422;
    static constexpr int kTasks = 4;

    WindowJSONtree();
    ~WindowJSONtree() override;
    // The viewer windows open now, oldest first.
    static QList<WindowJSONtree*> AllWindows();

    // --- controls ---------------------------------------------------------------------------------
    ListBox* ListboxJSONTree = nullptr;
    QLabel* CanvasBorder = nullptr;
    std::array<QToolButton*, kTasks> BevelButtonTasks{};

    // --- document state ------------------------------------------------------------------------------
    QString thisOriginalJSONtext;
    QString thisFileName;
    QString thisFileType;
    QString thisAbsolutePath;
    bool thisChanged = false;
    QPointer<ListBox> thisListBoxHasFocus;
    bool thisWeAreResizingMoving = false;
    // Station documents are named by their path on the station's web server; files from disk by
    // their bare name, which never begins with "/".
    bool CameFromStation() const;

    // --- loading and the tree --------------------------------------------------------------------------
    // Loads `text` under `name`; a malformed text is reported and leaves the window as it was.
    // True when the document was loaded.
    bool FillInJSONdata(const QString& text, const QString& name);
    // A document nested deeper than the viewer goes is told by its name in a box of its own,
    // and a new window is not made for it.
    static bool TooDeepToShow(const QString& text);
    static void TellTooDeep(const QString& name);
    void AddRow(const jsontree::Json& value, const QString& key);
    void DisplayJSON(const jsontree::Json& node);
    void ListboxJSONTree_ExpandRow(qint64 row);
    void AdjustHeadingsToLanguage();
    void MarkChanged(bool changed);
    void InitMe();
    void InitMyValues();

    // --- saving, reload and tasks ------------------------------------------------------------------------
    // The name Save As suggests: the last part of the document's name, then "-json.txt".
    QString SuggestedFileName() const;
    void SaveAsAktion();
    void SaveAktion();
    bool _FileSaveAs_Action();
    bool _FileSave_Action();
    bool UnifiedCMMAction(const QString& command, ListBox* list);
    void BevelButtonTasks_Action(int index);
    void ThisBevelButtonTask(qint64 index);
    qreal TextSize() const { return mTextSize; }
    static constexpr qreal kMinTextSize = 6;
    static constexpr qreal kMaxTextSize = 72;

    // --- frame ------------------------------------------------------------------------------------------
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void Event_Activate();
    void AllColumnsEditable(bool editable);
    void AdjustControlsToWindowSize();
    void AdjustColumnWidths();
    static QString AdjustListBoxColumnWidthToListBoxWidth(const ListBox* list, qint64 minimumWidth, qint64 margin);
    void AdjustHelpTagsToLanguage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void Event_Open();
    QString MenuCaption(const char* itemName) const;
    // Writes the document's text to `path`, replacing the file (and, when asked, its backup)
    // only once all of it is written; a failure is reported and leaves both as they were.
    bool writeDocument(const QString& path, bool keepBackup);

    std::shared_ptr<const jsontree::Json> mDocument;
    MenuBarView* menuBarView_ = nullptr;
    qreal mTextSize = 12;
};
