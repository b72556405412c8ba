#!/usr/bin/env python3
"""Generates the synthetic firmware image data/firmware.bin.

We have no vendor image, so this builds one that looks like the real thing
once prepared: 8051-style code with a vector table, USB descriptors, constant
tables, erased (0xFF) flash and the version 2.07 at 0x3BF0. The prepared
buffer is laid out first; the file holds it scrambled with the loader's key,
because the word transform is its own inverse and the program applies it once.

Deterministic: the same key always gives the same file. Run it only when the
image has to change, then commit the result:

    python3 data/make_firmware.py [--key 0x6B3D] [--out data/firmware.bin]
"""

import argparse
import pathlib

FW_SIZE = 0x4000
PROG_START = 0x0600
PROG_END = 0x3E00
KEEP_BLOCK = 0x3A00
VERSION_OFFSET = 0x3BF0
SCRAMBLED_WORDS = FW_SIZE // 2 - 3  # the last six bytes stay as they are

VERSION = (0x02, 0x07)
VENDOR_ID = 0x3A51
PRODUCT_ID = 0xD115

CODE_START = 0x0680
CODE_END = 0x3000
TABLES_START = 0x3000
DESCRIPTORS_START = 0x3200


class XorShift32:
    """A fixed generator, so the image never depends on the Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def byte(self):
        return self.next() & 0xFF


def instruction(rng, code_end):
    """One plausible 8051 instruction with its operands."""
    kind = rng.below(20)
    if kind == 0:
        return [0x74, rng.byte()]  # MOV A,#imm
    if kind == 1:
        return [0xF5, 0x80 + rng.below(0x80)]  # MOV direct,A
    if kind == 2:
        return [0xE5, 0x30 + rng.below(0x50)]  # MOV A,direct
    if kind == 3:
        return [0x90, 0x7F, rng.byte()]  # MOV DPTR,#xdata (USB registers)
    if kind == 4:
        return [0xE0]  # MOVX A,@DPTR
    if kind == 5:
        return [0xF0]  # MOVX @DPTR,A
    if kind == 6:
        return [0xA3]  # INC DPTR
    if kind == 7:
        target = CODE_START + rng.below(code_end - CODE_START)
        return [0x12, target >> 8, target & 0xFF]  # LCALL
    if kind == 8:
        return [0x60, rng.byte()]  # JZ rel
    if kind == 9:
        return [0x70, rng.byte()]  # JNZ rel
    if kind == 10:
        return [0xB4, rng.byte(), rng.byte()]  # CJNE A,#imm,rel
    if kind == 11:
        return [0xE4]  # CLR A
    if kind == 12:
        return [0xC0 + 0x10 * rng.below(2), 0xE0]  # PUSH/POP ACC
    if kind == 13:
        return [0xC2 + 0x10 * rng.below(2), rng.byte()]  # CLR/SETB bit
    if kind == 14:
        return [0x78 + rng.below(8), rng.byte()]  # MOV Rn,#imm
    if kind == 15:
        return [0xE8 + rng.below(8)]  # MOV A,Rn
    if kind == 16:
        return [0xD8 + rng.below(8), 0x100 - 2 - rng.below(24)]  # DJNZ Rn,rel
    if kind == 17:
        return [0x00, 0x00]  # NOP NOP: padding the compiler left
    if kind == 18:
        return [0x54, rng.byte()]  # ANL A,#imm
    return [0x44, rng.byte()]  # ORL A,#imm


def put(buf, offset, data):
    buf[offset:offset + len(data)] = bytes(data)


def put_words(buf, offset, words):
    for i, w in enumerate(words):
        buf[offset + 2 * i] = w & 0xFF
        buf[offset + 2 * i + 1] = w >> 8


def vector_table(buf):
    """Reset and interrupt vectors: LJMPs into the code area, zero-filled gaps."""
    targets = [0x0680, 0x0A10, 0x0C40, 0x0E20, 0x1100, 0x1280, 0x1400]
    put(buf, PROG_START, bytes(0x80))
    for i, target in enumerate(targets):
        put(buf, PROG_START + 8 * i, [0x02, target >> 8, target & 0xFF])


def code(buf, rng):
    """Functions of random length, each ending in RET, aligned with zero words."""
    here = CODE_START
    while here < CODE_END - 64:
        length = 24 + rng.below(200)
        end = min(here + length, CODE_END - 4)
        while here < end:
            ins = instruction(rng, CODE_END)
            put(buf, here, ins)
            here += len(ins)
        buf[here] = 0x22  # RET
        here += 1
        if here % 2:
            buf[here] = 0x00
            here += 1
        if rng.below(3) == 0:
            put(buf, here, bytes(4))  # two zero words between functions
            here += 4
    # The rest up to the tables stays erased.


def tables(buf, key):
    """Constant tables: a CRC-16 table head, the key the loader shares with
    the firmware, and zero entries."""
    crc = []
    for n in range(64):
        c = n << 8
        for _ in range(8):
            c = ((c << 1) ^ 0x1021) if c & 0x8000 else (c << 1)
        crc.append(c & 0xFFFF)
    put_words(buf, TABLES_START, crc)
    put_words(buf, TABLES_START + 0x80, [key, 0x0000, key, 0x0000, 0x0001, key, 0x0000, 0x00FF])
    # Calibration defaults of the sticks: centre 0x0800, zero dead zones.
    put_words(buf, TABLES_START + 0xA0, [0x0800, 0x0000, 0x0800, 0x0000, 0x0FFF, 0x0000] * 4)


def utf16_string_descriptor(text):
    data = text.encode("utf-16-le")
    return [2 + len(data), 0x03] + list(data)


def descriptors(buf):
    """USB device, configuration and HID report descriptors and strings."""
    device = [0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40,
              VENDOR_ID & 0xFF, VENDOR_ID >> 8, PRODUCT_ID & 0xFF, PRODUCT_ID >> 8,
              VERSION[1], VERSION[0], 0x01, 0x02, 0x00, 0x01]
    report = [0x05, 0x01, 0x09, 0x05, 0xA1, 0x01,  # Usage Page Generic Desktop, Game Pad
              0x05, 0x09, 0x19, 0x01, 0x29, 0x10,  # Buttons 1..16
              0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x10, 0x81, 0x02,
              0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x09, 0x32, 0x09, 0x35,  # X Y Z Rz
              0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x04, 0x81, 0x02,
              0x06, 0x00, 0xFF, 0x09, 0x01, 0x75, 0x08, 0x95, 0x40,  # vendor page, 64 bytes
              0x91, 0x02, 0xC0]
    config = [0x09, 0x02, 0x29, 0x00, 0x01, 0x01, 0x00, 0x80, 0x32,
              0x09, 0x04, 0x00, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00,
              0x09, 0x21, 0x11, 0x01, 0x00, 0x01, 0x22, len(report), 0x00,
              0x07, 0x05, 0x81, 0x03, 0x40, 0x00, 0x01,
              0x07, 0x05, 0x01, 0x03, 0x40, 0x00, 0x01]
    here = DESCRIPTORS_START
    for block in (device, config, report, [0x04, 0x03, 0x09, 0x04],
                  utf16_string_descriptor("QUELMAR"),
                  utf16_string_descriptor("D115 Game Controller")):
        put(buf, here, block)
        here += (len(block) + 1) & ~1


def prepared_image(key):
    buf = bytearray(b"\xFF" * FW_SIZE)  # erased flash
    rng = XorShift32(0xD1150207)
    vector_table(buf)
    code(buf, rng)
    tables(buf, key)
    descriptors(buf)
    # KEEP_BLOCK stays erased: the device puts its own bytes there.
    put(buf, VERSION_OFFSET, VERSION)
    return buf


def scramble(buf, key):
    out = bytearray(buf)
    for j in range(SCRAMBLED_WORDS):
        w = out[2 * j] | out[2 * j + 1] << 8
        if w != 0 and w != key:
            w ^= key
            out[2 * j] = w & 0xFF
            out[2 * j + 1] = w >> 8
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--key", default="0x6B3D", help="scramble key, 0x-prefixed hex")
    parser.add_argument("--out", default=str(pathlib.Path(__file__).with_name("firmware.bin")))
    args = parser.parse_args()
    key = int(args.key, 16)
    if not 0 < key <= 0xFFFF:
        parser.error("the key must be a nonzero 16-bit value")
    prepared = prepared_image(key)
    image = scramble(prepared, key)
    assert len(image) == FW_SIZE
    assert scramble(image, key) == prepared
    pathlib.Path(args.out).write_bytes(image)
    print(f"{args.out}: {FW_SIZE} bytes, checksum {sum(image) & 0xFFFF:04X}, "
          f"version {VERSION[0]:X}.{VERSION[1]:02X} once prepared")


if __name__ == "__main__":
    main()
