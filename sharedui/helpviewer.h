#pragma once
// The help window: one page per help context id, from the help folder of the
// program folder. It belongs to no window and does not keep the program
// running when the main window closes.

#include <QWidget>
#include <memory>

namespace Ui {
class HelpViewer;
}

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    ~HelpViewer() override;

    // Shows the topic of a context id (0 or an id without a page: the
    // contents page), reusing the open help window.
    static HelpViewer* showTopic(int contextId);
    // The open help window, or nullptr.
    static HelpViewer* instance();

    int topic() const { return m_topic; }

private:
    HelpViewer();
    void loadTopic(int contextId);

    std::unique_ptr<Ui::HelpViewer> ui;
    int m_topic = -1;
};

// The page of a context id in the program folder's help folder ("index.html"
// for 0), or an empty text when the program folder has none.
QString helpPagePath(int contextId);
