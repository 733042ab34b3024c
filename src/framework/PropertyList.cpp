/*
 * Decodes a packed property list against a class's property table. ListReader moves one cursor
 * through the bytes, reading a name up to its space and then a value whose width follows from the
 * type of the property found for that name. SetProperties applies the entries only after
 * ReadPropertyList has returned them all.
 */
#include "PropertyList.h"

#include <cstdint>

namespace routerip::fw {

namespace {

class ListReader {
public:
    explicit ListReader(std::string_view list) : list_(list) {}

    // Bytes checks the remaining length before advancing, so the cursor never passes the end and
    // equality suffices.
    bool AtEnd() const { return position_ == list_.size(); }

    std::string_view Name()
    {
        // The first space after the cursor ends the name, so a name holds no space; a space right
        // at the cursor gives an empty name.
        const std::size_t space = list_.find(' ', position_);
        if (space == std::string_view::npos)
            throw UnsupportedFormatException("the property list ends inside the name \"" +
                                             std::string(list_.substr(position_)) + "\"");
        std::string_view name = list_.substr(position_, space - position_);
        position_ = space + 1;
        return name;
    }

    std::string_view Bytes(std::size_t count, std::string_view entry)
    {
        // Subtracting first avoids wrap-around, since position_ never exceeds the size; a huge
        // String count is rejected here.
        if (list_.size() - position_ < count)
            throw UnsupportedFormatException("the property list ends inside the value of \"" +
                                             std::string(entry) + "\"");
        std::string_view bytes = list_.substr(position_, count);
        position_ += count;
        return bytes;
    }

    std::uint32_t BigEndian(std::string_view entry)
    {
        std::uint32_t value = 0;
        for (char byte : Bytes(4, entry))
            value = value << 8 | static_cast<std::uint8_t>(byte);
        return value;
    }

    PropertyValue Value(PropertyType type, std::string_view entry)
    {
        switch (type) {
        case PropertyType::Integer:
            return static_cast<std::int32_t>(BigEndian(entry));
        case PropertyType::Boolean:
            // Any nonzero byte reads as true.
            return Bytes(1, entry)[0] != 0;
        case PropertyType::Color: {
            std::string_view rgb = Bytes(3, entry);
            return Color{static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                         static_cast<std::uint8_t>(rgb[2])};
        }
        case PropertyType::String: {
            const std::uint32_t count = BigEndian(entry);
            return std::string(Bytes(count, entry));
        }
        }
        // Reached only for a type value outside the four enumerators.
        throw UnsupportedFormatException("unknown property type");
    }

private:
    std::string_view list_;
    std::size_t position_ = 0;
};

} // namespace

std::vector<PropertyEntry> ReadPropertyList(const ClassInfo& record, std::string_view list)
{
    std::vector<PropertyEntry> entries;
    ListReader reader(list);
    while (!reader.AtEnd()) {
        std::string_view name = reader.Name();
        const PropertyInfo* property = record.FindProperty(name);
        if (!property)
            throw KeyNotFoundException(record.name + " has no property \"" + std::string(name) + "\"");
        PropertyValue value = reader.Value(property->type, name);
        entries.push_back(PropertyEntry{std::string(name), property, std::move(value)});
    }
    return entries;
}

void SetProperties(const Ref<Object>& object, std::string_view list)
{
    Object& target = NotNil(object, "the object of a property list");
    // Setters run in list order, so a property named twice ends with its last value.
    for (const PropertyEntry& entry : ReadPropertyList(target.Class(), list))
        entry.property->set(target, entry.value);
}

} // namespace routerip::fw
