/*
 * Keeps a tree of menu entries and maps each onto one lazily made QAction. PopulateMenu nests a Qt
 * submenu for every child that has entries and adds the action of every leaf. RefreshAction copies
 * caption, separator state, shortcut and enabled state to the action after each setter, on each
 * focus change and before a menu opens.
 */
#include "MenuItem.h"

#include "ClassRegistry.h"
#include "Probe.h"
#include "Runtime.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace routerip::fw {

namespace {

// Edit commands have something to act on only in a text field that takes input.
bool EditableFocus()
{
    // With no focus widget every cast fails, so the result is false.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return !plain->isReadOnly();
    return qobject_cast<QAbstractSpinBox*>(focus) != nullptr;
}

} // namespace

std::string PortableShortcut(const std::string& shortcut)
{
    // Only a leading "Cmd+" is rewritten: "Cmd+Q" becomes "Ctrl+Q", while "Shift+Cmd+Q" comes back
    // unchanged.
    constexpr std::string_view command = "Cmd+";
    if (shortcut.starts_with(command))
        return "Ctrl+" + shortcut.substr(command.size());
    return shortcut;
}

MenuItem::MenuItem() = default;
MenuItem::~MenuItem() = default;

const ClassInfo& MenuItem::StaticClass()
{
    static const ClassInfo info{.name = "MenuItem", .base = &Object::StaticClass(), .factory = &Make<MenuItem>};
    return MakeKnown(info);
}

void MenuItem::Constructor()
{
    Probe::Hit("MenuItem.Constructor");
}

void MenuItem::SetText(std::string text)
{
    text_ = std::move(text);
    RefreshAction();
}

void MenuItem::SetKeyboardShortcut(std::string shortcut)
{
    shortcut_ = std::move(shortcut);
    RefreshAction();
}

void MenuItem::SetAutoEnable(bool autoEnable)
{
    autoEnable_ = autoEnable;
    RefreshAction();
}

void MenuItem::Append(Ref<MenuItem> child)
{
    NotNil(child, "menu entry");
    children_.push_back(std::move(child));
}

Ref<MenuItem> MenuItem::Item(std::int32_t index) const
{
    // With 3 children, Item(3) and Item(-1) both give nil.
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Ref<MenuItem> MenuItem::Child(const std::string& name) const
{
    for (const Ref<MenuItem>& child : children_)
        if (child->Name() == name)
            return child;
    return nullptr;
}

Ref<MenuItem> MenuItem::Lookup(const std::string& name) const
{
    for (const Ref<MenuItem>& child : children_) {
        // Pre-order search: a match deep under an earlier child wins over a direct later child of
        // the same name.
        if (child->Name() == name)
            return child;
        if (Ref<MenuItem> found = child->Lookup(name))
            return found;
    }
    return nullptr;
}

bool MenuItem::Event_Action()
{
    return RaiseEvent(kActionEvent);
}

bool MenuItem::Enabled() const
{
    // An entry with children, or one not auto-enabled, is always enabled; only an auto-enabled
    // leaf depends on focus.
    if (!children_.empty() || !autoEnable_)
        return true;
    return EditableFocus();
}

QAction& MenuItem::Action()
{
    if (!action_) {
        action_ = std::make_unique<QAction>();
        QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] {
            // The shared reference holds the entry alive while the slot runs; shared_from_this
            // needs the entry to be owned by a Ref.
            Ref<Object> keepAlive = shared_from_this();
            DispatchEvent([this] { Event_Action(); });
        });
        // Focus decides whether an auto-enabled entry can act, and its
        // shortcut must follow that even while no menu is open.
        QObject::connect(qApp, &QApplication::focusChanged, action_.get(), [this] { RefreshAction(); });
        // Setters called before the action existed returned early, so their state is applied here.
        RefreshAction();
    }
    return *action_;
}

void MenuItem::PopulateMenu(QMenu& menu)
{
    for (const Ref<MenuItem>& child : children_) {
        if (child->Count() > 0)
            child->PopulateMenu(*menu.addMenu(QString::fromStdString(child->Text())));
        else
            menu.addAction(&child->Action());
    }
    // Refreshing on open lets each auto-enabled entry reflect the focus at that moment.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this] {
        for (const Ref<MenuItem>& child : children_)
            child->RefreshAction();
    });
}

void MenuItem::RefreshAction()
{
    if (!action_)
        return;
    action_->setSeparator(IsSeparator());
    // A separator's "-" is its kind, not a caption to draw or to name it by.
    action_->setText(IsSeparator() ? QString() : QString::fromStdString(text_));
    // A nil shortcut is read as empty, which gives an empty key sequence and so no shortcut.
    action_->setShortcut(QKeySequence(QString::fromStdString(PortableShortcut(shortcut_.value_or("")))));
    action_->setEnabled(Enabled());
}

} // namespace routerip::fw
