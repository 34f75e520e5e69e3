"""OLE compound files (version 3, 512-byte sectors) holding a few streams, for the Office 97-2003
formats of the training folder.

Every stream is padded to 4096 bytes, the mini-stream cutoff, so that all of them live in ordinary
sectors and no mini stream is needed; the readers of both formats stop at their own end records.
"""
import struct

SECTOR = 512
END, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD


def _entry(name, kind, colour, left, right, child, start, size):
    encoded = (name + "\x00").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\x00")
            + struct.pack("<HBB", len(encoded), kind, colour)
            + struct.pack("<III", left, right, child)
            + b"\x00" * 36
            + struct.pack("<III", start, size, 0))


def compound_streams(streams):
    """streams: [(name, bytes)], at most three, in the directory's sort order (shorter names
    first, then by upper-cased name). Returns the file's bytes."""
    assert 1 <= len(streams) <= 3
    body = b""
    chains = []
    for name, data in streams:
        if len(data) < 4096:
            data = data + b"\x00" * (4096 - len(data))
        size = len(data)
        data += b"\x00" * (-len(data) % SECTOR)
        first = len(body) // SECTOR
        chains.append((name, first, len(data) // SECTOR, size))
        body += data
    n_data = len(body) // SECTOR
    dir_sector, fat_sector = n_data, n_data + 1
    fat = []
    for _, first, count, _ in chains:
        fat += [first + i + 1 if i + 1 < count else END for i in range(count)]
    fat += [END, FATSECT]
    assert len(fat) <= SECTOR // 4, "more than one FAT sector is not supported"
    fat += [FREE] * (SECTOR // 4 - len(fat))

    # A small balanced tree: the middle stream is the root's child (black), the others its red
    # left and right siblings.
    ids = list(range(1, len(streams) + 1))
    middle = ids[len(ids) // 2]
    directory = _entry("Root Entry", 5, 1, FREE, FREE, middle, END, 0)
    for i, (name, first, _, size) in enumerate(chains, start=1):
        left = middle - 1 if i == middle and middle - 1 >= 1 else FREE
        right = middle + 1 if i == middle and middle + 1 <= len(streams) else FREE
        directory += _entry(name, 2, 1 if i == middle else 0, left, right, FREE, first, size)
    while len(directory) < SECTOR:
        directory += _entry("", 0, 0, FREE, FREE, FREE, 0, 0)

    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\x00" * 16
    header += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\x00" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, dir_sector, 0, 4096, END, 0, END, 0)
    header += struct.pack("<I", fat_sector) + struct.pack("<I", FREE) * 108
    assert len(header) == SECTOR and len(directory) == SECTOR
    return header + body + directory + b"".join(struct.pack("<I", v) for v in fat)
