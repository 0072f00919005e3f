#pragma once

#include <QString>
#include <span>

class QWidget;

// Which page of the manual belongs to a window or panel. A panel or dialog is
// known by its class; the first of a widget and its parents that is known
// names the page.
class HelpTopics
{
public:
    struct Entry
    {
        const char* className;
        const char* topic;
    };

    // Every known class with its page, the more specific classes first.
    static std::span<const Entry> Table();
    // The page of an object type code (411..421) or of the screen (300);
    // empty for a code without one.
    static QString ForTypeCode(int typeCode);
    // The page of the nearest known widget among w and its parents; empty
    // when none is known.
    static QString ForWidget(const QWidget* w);
};
