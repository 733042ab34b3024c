#pragma once

#include "ClassInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace routerip::fw {

// One entry of a menu tree: a menu bar, a menu, a command or a separator.
// The model is shared by every window that shows it; each entry owns the one
// Qt action that all those windows show.
class MenuItem : public Object {
public:
    // The number of the Action event for run-time bindings.
    static constexpr int kActionEvent = 1;

    MenuItem();
    ~MenuItem() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // The framework's constructor: an empty item that belongs to no menu.
    virtual void Constructor();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // "&" marks a mnemonic; the Text "-" makes a separator.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool IsSeparator() const { return text_ == "-"; }

    // "Cmd+" and a letter, or empty for none. Nil until assigned.
    const std::optional<std::string>& KeyboardShortcut() const { return shortcut_; }
    void SetKeyboardShortcut(std::string shortcut);

    // An auto-enabled entry is enabled by the framework alone: whenever
    // something can carry it out.
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool autoEnable);

    // Appends the child as this item's last entry; the item holds it.
    void Append(Ref<MenuItem> child);
    std::int32_t Count() const { return static_cast<std::int32_t>(children_.size()); }
    // The entry at a 0-based position; nil outside the range.
    Ref<MenuItem> Item(std::int32_t index) const;
    // A direct entry by Name; nil when there is none.
    Ref<MenuItem> Child(const std::string& name) const;
    // An entry by Name anywhere below this item; nil when there is none.
    Ref<MenuItem> Lookup(const std::string& name) const;

    // Raised when the user chooses the entry; true when it was handled.
    virtual bool Event_Action();

    // Whether the entry can be chosen now.
    virtual bool Enabled() const;

    // The Qt action that shows this entry, made on first use.
    QAction& Action();
    // Fills a Qt menu with this item's entries.
    void PopulateMenu(QMenu& menu);

private:
    void RefreshAction();

    std::string name_;
    std::string text_;
    std::optional<std::string> shortcut_;
    bool autoEnable_ = false;
    std::vector<Ref<MenuItem>> children_;
    std::unique_ptr<QAction> action_;
};

// Qt's form of a "Cmd+X" shortcut text: the platform's command key is Ctrl.
std::string PortableShortcut(const std::string& shortcut);

} // namespace routerip::fw
