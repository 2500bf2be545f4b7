import sys, zipfile, posixpath
from lxml import etree
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
P = "{http://schemas.openxmlformats.org/presentationml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PR = "{http://schemas.openxmlformats.org/package/2006/relationships}"
z = zipfile.ZipFile(sys.argv[1])
rels = etree.fromstring(z.read("ppt/_rels/presentation.xml.rels"))
target = {r.get("Id"): r.get("Target") for r in rels.iter(PR + "Relationship")}
pres = etree.fromstring(z.read("ppt/presentation.xml"))
out = []
for n, sid in enumerate(pres.iter(P + "sldId"), 1):
    part = posixpath.normpath(posixpath.join("ppt", target[sid.get(R + "id")]))
    root = etree.fromstring(z.read(part))
    for p in root.iter(A + "p"):
        out.append("%d\t%s" % (n, "".join(t.text or "" for t in p.iter(A + "t"))))
sys.stdout.write("\n".join(out) + "\n")
