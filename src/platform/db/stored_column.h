#pragma once

// One column of a query's rows as the engine handed them over: per row a
// kind byte and an 8-byte slot (the integer, the real, the packed date, or
// where the text or blob bytes lie), the bytes in an arena of large blocks.
// Nothing is decoded until a field is read, and a large result costs a few
// big allocations, not several per row. Rows are appended, never changed:
// edits live in the record store's overlay.

#include "connection.h"
#include "value.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace norva::db {

class StoredColumn {
public:
    StoredColumn() = default;
    StoredColumn(StoredColumn&&) noexcept = default;
    StoredColumn& operator=(StoredColumn&&) noexcept = default;

    // Inline: a large result appends millions of cells.
    void append(const Cell& cell)
    {
        const std::size_t at = rows_ % kChunkRows;
        Chunk& c = at != 0 && at < chunks_.back().capacity ? chunks_.back() : chunkForAppend();
        c.kinds[at] = cell.kind;
        switch (cell.kind) {
        case Cell::Kind::Text:
        case Cell::Kind::Blob:
        case Cell::Kind::Decimal:
            c.cells[at].address = storeBytes(cell.bytes, cell.size);
            break;
        case Cell::Kind::Real:
            c.cells[at].real = cell.real;
            break;
        default:
            c.cells[at].integer = cell.integer;
        }
        if (firstKind_ == Cell::Kind::Null)
            firstKind_ = cell.kind;
        ++rows_;
    }
    std::size_t size() const { return rows_; }
    // Empty again; a small first chunk and byte block stay for the next rows.
    void clear();

    Cell::Kind kind(std::size_t row) const { return chunk(row).kinds[row % kChunkRows]; }
    std::int64_t integer(std::size_t row) const { return chunk(row).cells[row % kChunkRows].integer; }
    double real(std::size_t row) const { return chunk(row).cells[row % kChunkRows].real; }
    // Text, blob or decimal bytes of a row of that kind.
    std::string_view bytes(std::size_t row) const;

    // The row decoded.
    Value value(std::size_t row) const;
    QString text(std::size_t row) const;

    // The kind of the first value that is not null; Null when there is none.
    Cell::Kind firstKind() const { return firstKind_; }

    // Memory held, in bytes.
    std::size_t memoryUsed() const;

private:
    // Rows go in chunks of kChunkRows; the first chunk starts small and
    // grows, so a one-row result does not take a full chunk. Byte blocks
    // grow from kFirstBlockBytes to kBlockBytes the same way.
    static constexpr std::size_t kChunkRows = 4096;
    static constexpr std::size_t kFirstChunkRows = 16;
    static constexpr std::size_t kFirstBlockBytes = 1024;
    static constexpr std::size_t kBlockBytes = 256 * 1024;
    // What clear() keeps at most.
    static constexpr std::size_t kKeptChunkRows = 256;
    static constexpr std::size_t kKeptBlockBytes = 16 * 1024;

    union Slot {
        std::int64_t integer;
        double real;
        std::uint64_t address; // block << 32 | offset of a 4-byte length and the bytes
    };
    // One allocation per chunk: the slots, then the kind bytes.
    struct Chunk {
        explicit Chunk(std::size_t rows);
        std::unique_ptr<unsigned char[]> storage;
        Slot* cells = nullptr;
        Cell::Kind* kinds = nullptr;
        std::size_t capacity = 0;
    };

    const Chunk& chunk(std::size_t row) const { return chunks_[row / kChunkRows]; }
    Chunk& chunkForAppend();
    std::uint64_t storeBytes(const char* data, std::size_t size)
    {
        const std::size_t need = sizeof(std::uint32_t) + size;
        if (blocks_.empty() || blockUsed_ + need > blockSizes_.back())
            newBlock(need);
        char* out = blocks_.back().get() + blockUsed_;
        const auto length = static_cast<std::uint32_t>(size);
        std::memcpy(out, &length, sizeof length);
        if (size > 0)
            std::memcpy(out + sizeof length, data, size);
        const std::uint64_t address = (static_cast<std::uint64_t>(blocks_.size() - 1) << 32) | blockUsed_;
        blockUsed_ += need;
        return address;
    }
    void newBlock(std::size_t need);

    std::vector<Chunk> chunks_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::size_t blockUsed_ = 0; // in the last block
    std::size_t rows_ = 0;
    Cell::Kind firstKind_ = Cell::Kind::Null;
};

} // namespace norva::db
