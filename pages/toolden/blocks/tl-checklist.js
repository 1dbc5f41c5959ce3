// tl-checklist: (being written)
