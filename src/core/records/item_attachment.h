#pragma once

#include <memory>
#include <utility>

// An object that works for one tree item and lives as long as its record: a server's connection, a
// channel's log file, a DCC chat's socket. Those classes belong to higher layers; they derive from
// this and are made by the attachment maker of item_registry.h.
class CItemAttachment
{
public:
    virtual ~CItemAttachment() = default;
};

// The owning slot of an attachment inside a record. Copying a record copies its settings and status,
// never its attachments: a copy starts with an empty slot, and assigning a record to a registered one
// keeps the target's own attachment. So a copy can never close, or outlive, the objects of the record
// it came from.
class CAttachmentSlot
{
public:
    CAttachmentSlot() = default;
    CAttachmentSlot(const CAttachmentSlot&) {}
    CAttachmentSlot& operator=(const CAttachmentSlot&) { return *this; }

    CItemAttachment* Get() const { return m_object.get(); }
    template <class T> T* GetAs() const { return static_cast<T*>(m_object.get()); }
    explicit operator bool() const { return m_object != nullptr; }

    void Reset(std::unique_ptr<CItemAttachment> object = nullptr) { m_object = std::move(object); }

private:
    std::unique_ptr<CItemAttachment> m_object;
};
