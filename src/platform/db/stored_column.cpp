/*
 * Keeps a query column's cells compact and decodes them on request. append() writes to the last
 * chunk and copies text, blob and decimal bytes into the last block; the code here makes room when
 * either is full and reads both back. A row's chunk is found by division, so every chunk but the
 * last must hold kChunkRows rows.
 */
#include "stored_column.h"

#include "packed_date.h"

#include <cstring>

namespace norva::db {

void StoredColumn::clear()
{
    // A small first chunk and block are kept for a query opened again and
    // again; a large result's memory goes, even while the query is closed.
    if (chunks_.size() > 1 || (!chunks_.empty() && chunks_.front().capacity > kKeptChunkRows))
        chunks_.clear();
    // Both vectors go together, since storeBytes() takes the last size as that of the last block.
    if (blocks_.size() > 1 || (!blockSizes_.empty() && blockSizes_.front() > kKeptBlockBytes)) {
        blocks_.clear();
        blockSizes_.clear();
    }
    blockUsed_ = 0;
    rows_ = 0;
    firstKind_ = Cell::Kind::Null;
}

StoredColumn::Chunk& StoredColumn::chunkForAppend()
{
    const std::size_t index = rows_ / kChunkRows;
    const std::size_t at = rows_ % kChunkRows;
    if (index == chunks_.size()) {
        chunks_.emplace_back(chunks_.empty() ? kFirstChunkRows : kChunkRows);
        return chunks_.back();
    }
    // A chunk kept by clear() still has room and is used again. A full first chunk doubles, from
    // 16 rows to 32 and on to 4096, before a second one starts.
    Chunk& last = chunks_[index];
    if (at < last.capacity)
        return last;
    Chunk grown(last.capacity * 2);
    std::memcpy(grown.kinds, last.kinds, at * sizeof(Cell::Kind));
    std::memcpy(static_cast<void*>(grown.cells), last.cells, at * sizeof(Slot));
    last = std::move(grown);
    return last;
}

StoredColumn::Chunk::Chunk(std::size_t rows)
    // Left uninitialised: every slot is written before it is read.
    : storage(new unsigned char[rows * (sizeof(Slot) + sizeof(Cell::Kind))]),
      cells(reinterpret_cast<Slot*>(storage.get())),
      kinds(reinterpret_cast<Cell::Kind*>(storage.get() + rows * sizeof(Slot))),
      capacity(rows)
{
}

void StoredColumn::newBlock(std::size_t need)
{
    // Blocks double from 1024 bytes to 131072 for the eighth, then stay at 262144. A larger need
    // gets a block of exactly its size, because a value is never split.
    const std::size_t grown = blocks_.size() >= 8 ? kBlockBytes : kFirstBlockBytes << blocks_.size();
    const std::size_t wanted = grown < kBlockBytes ? grown : kBlockBytes;
    const std::size_t blockSize = need > wanted ? need : wanted;
    blocks_.push_back(std::unique_ptr<char[]>(new char[blockSize]));
    blockSizes_.push_back(blockSize);
    blockUsed_ = 0;
}

std::string_view StoredColumn::bytes(std::size_t row) const
{
    // For address (2 << 32) | 40 the length lies at offset 40 of block 2 and the bytes start at
    // 44. The offset may be unaligned, hence the memcpy. The view points into the block, so it
    // must not outlive a clear().
    const std::uint64_t address = chunk(row).cells[row % kChunkRows].address;
    const char* at = blocks_[address >> 32].get() + (address & 0xffffffffu);
    std::uint32_t length = 0;
    std::memcpy(&length, at, sizeof length);
    return {at + sizeof length, length};
}

QString StoredColumn::text(std::size_t row) const
{
    const std::string_view b = bytes(row);
    return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

Value StoredColumn::value(std::size_t row) const
{
    switch (kind(row)) {
    case Cell::Kind::Null:
        return Value();
    case Cell::Kind::Integer:
        return Value(integer(row));
    case Cell::Kind::Real:
        return Value(real(row));
    case Cell::Kind::Date:
        return Value(unpackDate(integer(row)));
    case Cell::Kind::Text:
        return Value(text(row));
    case Cell::Kind::Blob: {
        const std::string_view b = bytes(row);
        return Value::blob(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    }
    case Cell::Kind::Decimal:
        return Value(Decimal::parse(bytes(row)).value_or(Decimal()));
    }
    return Value();
}

std::size_t StoredColumn::memoryUsed() const
{
    std::size_t total = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& c : chunks_)
        total += c.capacity * (sizeof(Cell::Kind) + sizeof(Slot));
    for (std::size_t size : blockSizes_)
        total += size;
    return total + blocks_.capacity() * sizeof(void*) + blockSizes_.capacity() * sizeof(std::size_t);
}

} // namespace norva::db
