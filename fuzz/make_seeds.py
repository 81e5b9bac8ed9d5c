#!/usr/bin/env python3
# Writes the seed inputs of fuzz/corpus/: small tags of every version and feature the reader handles.
import struct, zlib, os
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'id3')
def ss(n): return bytes([(n>>21)&0x7f,(n>>14)&0x7f,(n>>7)&0x7f,n&0x7f])
def f23(i,c,fl=0): return i.encode()+struct.pack('>IH',len(c),fl)+c
def f24(i,c,fl=0): return i.encode()+ss(len(c))+struct.pack('>H',fl)+c
def f22(i,c): return i.encode()+struct.pack('>I',len(c))[1:]+c
def tag(v,frames,pad=0,flags=0): body=frames+b'\0'*pad; return b'ID3'+bytes([v,0,flags])+ss(len(body))+body
def u16(s): return b'\xff\xfe'+s.encode('utf-16-le')
def v1(title=b'T', track=3, genre=17): b=bytearray(128); b[0:3]=b'TAG'; b[3:3+len(title)]=title; b[126]=track; b[127]=genre; return bytes(b)
def unsync(b):
    o=bytearray()
    for i,x in enumerate(b):
        o.append(x)
        if x==0xff and (i+1==len(b) or b[i+1]==0 or b[i+1]>=0xe0): o.append(0)
    return bytes(o)
audio = bytes([0xff,0xfb,0x90,0x64]) + bytes(range(60))
seeds = {
 'v23_basic': tag(3, f23('TIT2', b'\0Title\0')+f23('TPE1', b'\1'+u16('Artist'))+f23('COMM', b'\0engdesc\0text')+f23('TCON', b'\0(17)Rock')+f23('WXXX', b'\0\0http://u')+f23('TRCK', b'\x003/12')+f23('APIC', b'\0image/png\0\3\0'+bytes(40)), 20) + audio,
 'v24_utf8_multi': tag(4, f24('TIT2', b'\3'+('x'*150).encode())+f24('TPE1', b'\3A\0B\0')+f24('TDRC', b'\x032004-05-06')+f24('TCON', b'\x0335\0Rock'), 10),
 'v24_plain_sizes': tag(4, f23('TIT2', b'\0'+b'y'*200)+f23('TPE1', b'\0a'), 4),
 'v23_unsync': tag(3, unsync(f23('TIT2', b'\1'+u16('Hi'))+f23('TALB', b'\0\xff\xe0x')), 0, 0x80),
 'v24_frame_unsync': tag(4, f24('TIT2', b'\x00\x00\x00\x09'+unsync(b'\1'+u16('Hi')), 0x0003)),
 'v23_compressed': tag(3, f23('TIT2', struct.pack('>I',8)+zlib.compress(b'\0Squeeze'), 0x0080)),
 'v24_compressed': tag(4, f24('TIT2', ss(8)+zlib.compress(b'\0Squeeze'), 0x0009)),
 'v22': tag(2, f22('TT2', b'\0Old')+f22('COM', b'\0engd\0c')+f22('PIC', b'\0JPG\3\0'+bytes(30))+f22('TCO', b'\0(13)')),
 'v23_ext_header': tag(3, struct.pack('>I',6)+bytes(6)+f23('TIT2', b'\0e3'), 0, 0x40),
 'v24_ext_header': tag(4, ss(6)+b'\1\0'+f24('TIT2', b'\0e4'), 0, 0x40),
 'v1_only': audio + v1(),
 'v2_and_v1': tag(3, f23('TIT2', b'\0both'), 8) + audio + v1(b'both', 0, 255),
 'encrypted': tag(3, f23('TIT2', b'\x80\0secret', 0x0040)+f23('TIT2', b'\0open')),
 'truncated': (b'ID3\3\0\0\x7f\x7f\x7f\x7f' + f23('TIT2', b'\0cut'))[:30],
 'utf16be': tag(4, f24('TIT2', b'\2'+'中文'.encode('utf-16-be'))+f24('COMM', b'\1eng'+u16('')+b'\0\0'+u16('c'))),
 'gb18030_latin0': tag(3, f23('TIT2', b'\0'+'角落之歌'.encode('gb18030'))+f23('TPE1', b'\0Bj\xf6rk')),
 'footer24': tag(4, f24('TIT2', b'\0f'), 0, 0x10) + b'3DI\4\0\x10' + ss(11),
}
os.makedirs(out, exist_ok=True)
for k,v in seeds.items(): open(os.path.join(out,k),'wb').write(v)
print(len(seeds))
